#pragma once

// The authentication feature over real parts: a fake service on loopback, a preference file
// and a secret file in a temporary folder, the session store plugged into the token hook, and
// the remote source, repository, use cases and state holders built on them.

#include <QFile>
#include <QString>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/error/server_exception.h"
#include "core/network/remote_call.h"
#include "core/session/sign_out_resets.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "features/auth/data/datasources/auth_remote_data_source_impl.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/auth/data/datasources/session_token_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/resend_code.h"
#include "features/auth/domain/usecases/reset_password.h"
#include "features/auth/domain/usecases/reset_password_request.h"
#include "features/auth/domain/usecases/set_contact_profile.h"
#include "features/auth/domain/usecases/set_personal_profile.h"
#include "features/auth/domain/usecases/set_profile_image.h"
#include "features/auth/domain/usecases/set_schooling_profile.h"
#include "features/auth/domain/usecases/set_username.h"
#include "features/auth/domain/usecases/update_email.h"
#include "features/auth/domain/usecases/update_password.h"
#include "features/auth/domain/usecases/user_login.h"
#include "features/auth/domain/usecases/user_sign_up.h"
#include "features/auth/domain/usecases/verify_otp.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/auth/presentation/cubit/auth_recovery_cubit.h"
#include "features/customization/data/datasources/app_customization_local_data_source.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// A user object as the service sends it, with the demo member's values.
inline const char* kServiceUser =
    R"({"id":70,"user_id":70,"first_name":"Ada","last_name":"Obi","display_name":"Ada Obi","username":"ada",)"
    R"("email":"ada@example.com","image":"ada.png","token":"tok-ada-123","otp_token":"otp-1","phone":"8012345678",)"
    R"("phone_ext":"234","email_verified_at":"2023-11-14 22:13:20","strategy":"email"})";

inline std::string userReply(const std::string& user = kServiceUser) {
  return R"({"status":1,"message":"ok","data":{"user":)" + user + "}}";
}

// A customisation object as the service sends it.
inline const char* kServiceCustomization =
    R"({"app_name":"Demo","company_name":"Demo Ltd","about":"About","disabled_features":"['33','38']",)"
    R"("emails":["a@example.com"],"phones":["+234"],"website":"https://example.com","app_logo":"/logo.png"})";

// The secret store, watched: what the preference file held at the moment of each token write.
class WatchedSecretStore : public SecretStore {
 public:
  WatchedSecretStore(QString filePath, std::shared_ptr<PreferenceStore> preferences)
      : file_(std::move(filePath)), preferences_(std::move(preferences)) {}

  QCoro::Task<std::optional<QString>> read(QString key) override { return file_.read(std::move(key)); }
  QCoro::Task<bool> write(QString key, QString value) override {
    keysAtWrites.push_back(preferences_->keys());
    if (refuseWrites) {
      bool refused = false;
      co_return refused;
    }
    co_return co_await file_.write(std::move(key), std::move(value));
  }
  QCoro::Task<bool> remove(QString key) override { return file_.remove(std::move(key)); }

  std::vector<QStringList> keysAtWrites;
  bool refuseWrites = false;

 private:
  FileSecretStore file_;
  std::shared_ptr<PreferenceStore> preferences_;
};

// An app-data repository that hands out one fixed profile: the member's loaded profile bundle.
class FixedProfileRepository : public AppDataRepository {
 public:
  explicit FixedProfileRepository(Profile profile) : profile_(std::move(profile)) {}
  QCoro::Task<Result<QList<AppData>>> getAppData() override { co_return QList<AppData>(); }
  QCoro::Task<Result<Profile>> getProfile(qint64, std::optional<qint64>) override { co_return profile_; }

 private:
  Profile profile_;
};

struct AuthFixture {
  TestDir dir;
  FakeService service;
  std::optional<ServiceAddress::Override> address{std::in_place, qs(service.baseUrl())};
  QString preferenceFile = dir.filePath(QStringLiteral("preferences.ini"));
  std::shared_ptr<SettingsPreferenceStore> preferences = std::make_shared<SettingsPreferenceStore>(preferenceFile);
  QString secretFile = dir.filePath(QStringLiteral("secrets.json"));
  std::shared_ptr<WatchedSecretStore> secrets = std::make_shared<WatchedSecretStore>(secretFile, preferences);
  std::shared_ptr<AuthUserDataLocalSource> session =
      std::make_shared<AuthUserDataLocalSourceImpl>(preferences, secrets);
  std::shared_ptr<AppCustomizationLocalDataSource> customization =
      std::make_shared<AppCustomizationLocalDataSourceImpl>(preferences);
  std::shared_ptr<AuthRemoteDataSource> remote = std::make_shared<AuthRemoteDataSourceImpl>();
  std::shared_ptr<AuthRepository> repository = std::make_shared<AuthRepositoryImpl>(remote, session, customization);
  std::shared_ptr<AppUserCubit> appUser = std::make_shared<AppUserCubit>();

  AuthFixture() {
    auto store = session;
    setTokenSource(sessionTokenSource([store] { return store; }));
  }
  ~AuthFixture() { setTokenSource({}); }

  // Points the service at a port nobody listens on.
  void goOffline() {
    address.reset();
    address.emplace(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
  }

  // The preference file's bytes as they are on disk, once the writes made so far have reached it
  // (they go to the disk on a thread of their own).
  QByteArray preferenceFileBytes() const {
    SettingsPreferenceStore::waitUntilAllSaved();
    QFile file(preferenceFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  std::shared_ptr<AppDataCubit> appDataWith(std::optional<Profile> profile) {
    auto repo = std::make_shared<FixedProfileRepository>(profile.value_or(Profile{}));
    auto cubit = std::make_shared<AppDataCubit>(std::make_shared<AppDataUsecase>(repo),
                                                std::make_shared<UserProfileUsecase>(repo));
    if (profile) awaitTask(cubit->getProfile(70));
    return cubit;
  }

  std::shared_ptr<AuthBloc> bloc(std::shared_ptr<AppDataCubit> appData = nullptr,
                                 std::shared_ptr<SignOutResets> resets = nullptr) {
    if (!appData) appData = appDataWith(std::nullopt);
    return std::make_shared<AuthBloc>(
        std::make_shared<UserSignUp>(repository), std::make_shared<UserLogin>(repository), appUser, session,
        std::make_shared<SetUsername>(repository), std::make_shared<SetPersonalProfile>(repository), appData,
        std::make_shared<SetContactProfile>(repository), std::make_shared<SetProfileImage>(repository),
        std::make_shared<SetSchoolingProfile>(repository), std::move(resets));
  }

  // Stores a signed-in member directly, as an earlier sign-in would have.
  void storeSignedIn(QString token = QStringLiteral("tok-ada-123")) {
    UserModel user = UserModel::fromJson(Json::parse(kServiceUser));
    std::optional<QString> kept = std::move(token);
    awaitTask(session->storeUserData(std::move(user), std::move(kept)));
  }
};

// Every state a holder publishes, in order.
template <class Holder>
class StateLog {
 public:
  explicit StateLog(Holder& holder) : holder_(holder) {
    QObject::connect(&holder, &StateNotifier::changed, &context_, [this] { states.push_back(holder_.state()); });
  }
  std::vector<std::decay_t<decltype(std::declval<Holder&>().state())>> states;

 private:
  Holder& holder_;
  QObject context_;
};
