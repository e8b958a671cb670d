// Provider scope: a holder answers for the core interfaces it names, and an object provided
// under the interface itself comes first.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "core/di/provider_scope.h"

namespace provider_scope_test {

struct Named {
  virtual ~Named() = default;
  virtual int id() const = 0;
};
struct Counted {
  virtual ~Counted() = default;
  virtual int count() const = 0;
};
// Two interfaces after another base, so that each answer needs its own pointer adjustment.
struct Padding {
  virtual ~Padding() = default;
  long long pad = 0;
};
// The tuple is what makes the holder answer for both interfaces. With Padding as the first base,
// neither interface starts at the address of the object.
struct Holder : Padding, Named, Counted {
  using ProvidedAs = std::tuple<Named, Counted>;
  int id() const override { return 7; }
  int count() const override { return 3; }
};
// Derives from Named but has no ProvidedAs, so it is provided just as itself unless it is
// registered under the interface.
struct Stand : Named {
  int id() const override { return 1; }
};

TEST(ProviderScopeTest, HolderAnswersForTheInterfacesItNamesAsTheOneObject) {
  int builds = 0;
  auto holder = std::make_shared<Holder>();
  // The factory counts its calls, to show that three reads under different types share one build.
  ProviderScope scope({Provider::of<Holder>([&] {
    ++builds;
    return holder;
  })});
  const std::shared_ptr<Named> named = read<Named>(&scope);
  const std::shared_ptr<Counted> counted = read<Counted>(&scope);
  ASSERT_NE(named, nullptr);
  ASSERT_NE(counted, nullptr);
  // The cast applies the adjustment for this base; a pointer passed on without it would differ
  // here.
  EXPECT_EQ(named.get(), static_cast<Named*>(holder.get()));
  EXPECT_EQ(counted.get(), static_cast<Counted*>(holder.get()));
  EXPECT_EQ(named->id(), 7);
  EXPECT_EQ(counted->count(), 3);
  EXPECT_EQ(read<Holder>(&scope), holder);
  EXPECT_EQ(builds, 1);
}

// Holder is listed first, so the result cannot come from list order.
TEST(ProviderScopeTest, AnObjectProvidedAsTheInterfaceComesBeforeAHolderThatAnswersForIt) {
  auto stand = std::make_shared<Stand>();
  ProviderScope scope({Provider::of<Holder>([] { return std::make_shared<Holder>(); }),
                       Provider::of<Named>([stand] { return std::static_pointer_cast<Named>(stand); })});
  // Stand answers 1 and Holder would answer 7; Counted still falls to the holder.
  EXPECT_EQ(read<Named>(&scope)->id(), 1);
  EXPECT_EQ(read<Counted>(&scope)->count(), 3);
}

TEST(ProviderScopeTest, AnInterfaceNoHolderNamesIsNotProvided) {
  ProviderScope scope({Provider::of<Stand>([] { return std::make_shared<Stand>(); })});
  // Inheritance alone is not enough, and the failed read throws instead of returning null.
  EXPECT_THROW(read<Named>(&scope), std::logic_error);
}

}  // namespace provider_scope_test
