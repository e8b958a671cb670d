#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/study/domain/usecases/get_brochure.h"
#include "features/study/domain/usecases/get_brochure_details.h"

// Nothing loaded yet.
struct BrochureInitial {
  bool operator==(const BrochureInitial&) const = default;
};

// The loaded brochure, the course page loaded last, the last course-page failure and whether a
// course page loads. The brochure compares by identity: each load is a new one.
struct BrochureLoaded {
  std::shared_ptr<const Brochure> brochure;
  QString data;
  QString error;
  bool isLoading = false;

  // `isLoading` always; `data` and `error` only when given.
  BrochureLoaded copyWith(bool loading, std::optional<QString> newData = std::nullopt,
                          std::optional<QString> newError = std::nullopt) const;

  bool operator==(const BrochureLoaded&) const = default;
};

using BrochureState = std::variant<BrochureInitial, BrochureLoaded>;

// The app-wide holder of the brochure and of the course page shown last.
class BrochureCubit : public Cubit<BrochureState> {
 public:
  BrochureCubit(std::shared_ptr<GetBrochure> getBrochure, std::shared_ptr<GetBrochureDetails> getBrochureDetails);

  // Loads the brochure without a loading state, so a shown brochure stays until the new one
  // arrives. A failure publishes nothing; it is handed back for the caller to show.
  QCoro::Task<std::optional<Failure>> getBrochure();
  // Loads a course page; only the reply to the newest request is published.
  QCoro::Task<> getBrochureDetails(BrochureDetailsParams params);
  // The faculty of the loaded brochure's list named by the slug; none without a brochure, for
  // another slug or an unknown id.
  std::optional<CategoryFaculty> geCourses(const QString& facultyId, const QString& categorySlug) const;

 private:
  BrochureLoaded loadedOrEmpty() const;

  std::shared_ptr<GetBrochure> getBrochure_;
  std::shared_ptr<GetBrochureDetails> getBrochureDetails_;
  quint64 newestDetails_ = 0;
};
