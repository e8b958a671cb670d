/*
 * Finds the holders the contact and about pages read and turns two app-data entries into contact
 * details. A page resolves its holders with ContactServices::of, starts the load through
 * loadAppDataUnlessLoaded, then passes the holder's state to hotlineNumbers and contactEmail. Both
 * only read the state they are given, so they can be called again on each change of it.
 */
#include "features/settings/presentation/widgets/contact_info.h"

#include <nlohmann/json.hpp>

#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"

namespace {

constexpr qsizetype kHotlinesPosition = 5;
constexpr qsizetype kEmailPosition = 6;

// The attributes use single quotes, so the outer literals need no escapes. With fill='none' closed
// shapes in `body` come out as outlines.
QByteArray contactIcon(const char* body) {
  return QByteArray(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='black' "
             "stroke-width='1.6' stroke-linecap='round' stroke-linejoin='round'>") +
         body + "</svg>";
}

}  // namespace

ContactServices ContactServices::of(const QWidget* context, ContactServices given) {
  if (!given.auth) given.auth = lookUp<AuthBloc>(context);
  if (!given.customization) given.customization = lookUp<AppCustomizationCubit>(context);
  if (!given.appData) given.appData = lookUp<AppDataCubit>(context);
  return given;
}

std::optional<QStringList> hotlineNumbers(const AppDataState& state) {
  const std::optional<AppData> entry = appDataAt(state, kHotlinesPosition);
  if (!entry) return std::nullopt;
  // With exceptions switched off, malformed text gives a discarded value, which the next line
  // turns into none.
  const nlohmann::json parsed = nlohmann::json::parse(entry->value.toStdString(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
  QStringList numbers;
  for (const nlohmann::json& number : parsed) {
    // One entry that is not a text rejects the whole list: ["1", 2] gives none, while [] gives an
    // empty list.
    if (!number.is_string()) return std::nullopt;
    numbers << QString::fromStdString(number.get<std::string>());
  }
  return numbers;
}

std::optional<QString> contactEmail(const AppDataState& state) {
  const std::optional<AppData> entry = appDataAt(state, kEmailPosition);
  if (!entry) return std::nullopt;
  return entry->value;
}

void loadAppDataUnlessLoaded(const ContactServices& services, const QWidget* owner) {
  if (!services.appData || std::holds_alternative<AppDataLoaded>(services.appData->state())) return;
  startDetached(services.appData->getData(), owner, QStringLiteral("reading the app data"));
}

QByteArray mailIcon() {
  return contactIcon(R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 7l9 6 9-6"/>)");
}

QByteArray phoneIcon() {
  return contactIcon(
      R"(<path d="M5 4h4l2 5-2.5 1.5a11 11 0 0 0 5 5L15 13l5 2v4a2 2 0 0 1-2 2A16 16 0 0 1 3 6a2 2 0 0 1 2-2"/>)");
}
