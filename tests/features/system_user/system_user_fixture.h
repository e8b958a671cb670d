/*
 * Builds the database, the repository and the bloc lazily and hands them to the tests, which reach
 * the same table by two ways: through the repository, and by plain SQL that shows what was really
 * stored. Everything made here shares one database object, so a change through one way is visible
 * through the other. The members start out null and are filled by the accessor functions, so a
 * test has to call those before it touches a member directly.
 */
#pragma once

// A system-user store over a real database file in a temporary folder, with the smallest
// hashing cost so that many users are quick to make.

#include <memory>

#include "core/data/database_fixture.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "features/system_user/data/repositories/system_user_repository_impl.h"
#include "features/system_user/presentation/bloc/system_user_bloc.h"

class SystemUserStoreTest : public DatabaseTest {
 protected:
  std::shared_ptr<Database> sharedDatabase() {
    // One connection serves the whole test; later calls answer the same object.
    if (!shared_) shared_ = std::make_shared<Database>(connect(path()));
    return shared_;
  }
  SystemUserRepositoryImpl& repository() {
    if (!repository_) {
      repository_ = std::make_shared<SystemUserRepositoryImpl>(
          std::make_shared<LocalSystemUserDatasourcesImpl>(sharedDatabase(), PasswordCost::minimal()));
    }
    return *repository_;
  }

  // The holder of the system users over this store, as the program wires it.
  std::shared_ptr<SystemUserBloc> systemUserBloc() {
    repository();
    const std::shared_ptr<SystemUserRepository> repo = repository_;
    return std::make_shared<SystemUserBloc>(
        std::make_shared<CreateSystemUser>(repo), std::make_shared<GetActiveSystemUser>(repo),
        std::make_shared<GetSystemUsers>(repo), std::make_shared<LoginSystemUser>(repo),
        std::make_shared<RemoveSystemUser>(repo), std::make_shared<UpdateSystemUser>(repo),
        std::make_shared<SystemUserCubit>(), std::make_shared<CheckSystemUserPassword>(repo));
  }

  // The names are fixed because the tests tell users apart by username and id. A failed create
  // fails the test with the store's message and answers 0.
  qint64 create(const char* username, const char* password = "secret") {
    const Result<qint64> id = awaitTask(repository().createSystemUser(
        QStringLiteral("Ada"), QStringLiteral("Lovelace"), QString::fromUtf8(username), QString::fromUtf8(password)));
    EXPECT_TRUE(id.has_value()) << (id ? QString() : id.error().message).toStdString();
    return id.value_or(0);
  }
  // Hands back the result unchecked, so a test can expect a refusal as well as a success.
  Result<SystemUserEntity> login(const char* username, const char* password) {
    return awaitTask(repository().loginUser(QString::fromUtf8(username), QString::fromUtf8(password)));
  }
  // Rows read behind the store's back, as stored.
  std::vector<SystemUser> rows() {
    std::vector<SystemUser> out;
    for (const SqlRow& row : awaitTask(sharedDatabase()->customSelect(QStringLiteral("SELECT * FROM system_users"))))
      out.push_back(sharedDatabase()->systemUsers().map(row));
    return out;
  }
  // Answers a list instead of one id, so that a second active row would show up in a comparison.
  std::vector<qint64> activeIds() {
    std::vector<qint64> ids;
    for (const SystemUser& row : rows())
      if (row.isActive) ids.push_back(row.id);
    return ids;
  }

  std::shared_ptr<Database> shared_;
  std::shared_ptr<SystemUserRepositoryImpl> repository_;
};
