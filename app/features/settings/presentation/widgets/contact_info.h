#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/common/cubits/app_data_cubit.h"

class AppCustomizationCubit;
class AuthBloc;
class QWidget;

// The holders the contact and about pages read: given by the caller, else provided above the
// page, else registered (a page in a side sheet sits outside the providers' scope).
struct ContactServices {
  std::shared_ptr<AuthBloc> auth;
  std::shared_ptr<AppCustomizationCubit> customization;
  std::shared_ptr<AppDataCubit> appData;

  static ContactServices of(const QWidget* context, ContactServices given = {});
};

// The service's hotline numbers: the app-data entry at position 5 read as a JSON array of texts.
// None while the list is not loaded, when it is too short or when the entry is not such an array.
std::optional<QStringList> hotlineNumbers(const AppDataState& state);
// The service's contact e-mail address: the app-data entry at position 6; none without it.
std::optional<QString> contactEmail(const AppDataState& state);

// Starts the app-data load for a page that shows it, unless the list is there already: a profile
// load replaces the list in the shared holder, so a page opened after one would lack it.
void loadAppDataUnlessLoaded(const ContactServices& services, const QWidget* owner);

// Icons of the contact rows, as SVG markup drawn in a single colour.
QByteArray mailIcon();
QByteArray phoneIcon();
