// Subjects compare by concrete class and id only; the core model reads four keys.
#include "core/common/entities/subject.h"

#include <gtest/gtest.h>

#include "core/common/entities/filter_drop_down.h"
#include "core/common/entities/subject_model.h"

namespace subject_test {

TEST(SubjectTest, EqualByClassAndIdOnly) {
  Subject a(2, "English Language", "english-language", "Eng");
  // Differs from a in every text and carries details as well; the shared id 2 is the only thing
  // that makes them equal.
  const Subject renamed(2, "Other", "other", "O", SubjectDetails{.description = QString("text")}, 40);
  EXPECT_EQ(a, renamed);
  EXPECT_NE(a, Subject(3, "English Language", "english-language", "Eng"));

  a.setQuestionCount(5);
  EXPECT_EQ(a.questionCount(), 5);
  EXPECT_EQ(a, renamed);

  const SubjectModel model(2, "English Language", "english-language", "Eng");
  EXPECT_NE(a, model);
  // Compared through a base reference the two still differ, so the result follows the object's
  // class and not the static type.
  EXPECT_NE(static_cast<const Subject&>(model), a);
  // A model copied into a list of subjects stays a model.
  const QList<Subject> list{model};
  // The list stores Subject values, which cuts a derived object down to its base. The class must
  // therefore be remembered in Subject's own data for this to hold.
  EXPECT_EQ(list.first(), model);
  EXPECT_NE(list.first(), a);
}

TEST(SubjectTest, QuestionCountIsWrittenInPlaceInAList) {
  QList<Subject> chosen{Subject(1, "Mathematics", "mathematics", "Maths")};
  // Indexing a non-const list gives a reference to the stored element, so the count is set there
  // and not on a copy.
  chosen[0].setQuestionCount(5);
  EXPECT_EQ(chosen.first().questionCount(), 5);
}

TEST(SubjectTest, ModelReadsIdTitleSlugShort) {
  const SubjectModel full = SubjectModel::fromJson(
      Json::parse(R"({"id": 36, "title": "Data Processing", "slug": "data-processing", "short": "Data Pro.",
                      "image": "x.png", "description": "ignored"})"));
  EXPECT_EQ(full.id(), 36);
  EXPECT_EQ(full.title(), "Data Processing");
  EXPECT_EQ(full.slug(), "data-processing");
  EXPECT_EQ(full.shortName(), "Data Pro.");
  EXPECT_FALSE(full.image().has_value());
  EXPECT_FALSE(full.description().has_value());

  // A null title and absent slug and short keys all read as empty text; only the id is
  // indispensable.
  const SubjectModel bare = SubjectModel::fromJson(Json::parse(R"({"id": 4, "title": null})"));
  EXPECT_EQ(bare.id(), 4);
  EXPECT_EQ(bare.title(), "");
  EXPECT_EQ(bare.slug(), "");
  EXPECT_EQ(bare.shortName(), "");

  for (const char* bad :
       {R"({"title": "x"})", R"({"id": "4"})", R"({"id": 4.0})", R"({"id": null})", R"({"id": 4, "title": 5})"}) {
    // Integers are read strictly, so "4", 4.0 and null are refused as ids, and an optional title
    // still has to be text.
    EXPECT_THROW(SubjectModel::fromJson(Json::parse(bad)), JsonError) << bad;
  }
}

TEST(FilterDropDownTest, OneOptionPerEntryInOrder) {
  const Json object = Json::parse(R"({"waec": "WAEC", "jamb": "JAMB", "2024": 2024})");
  // Keys become the second field and values the first, with the number 2024 turned into text. The
  // order is that of the object: "2024" stays last although it would sort first.
  EXPECT_EQ(parseFilterDrop(object), (QList<FilterDropDown>{{"WAEC", "waec"}, {"JAMB", "jamb"}, {"2024", "2024"}}));
  EXPECT_TRUE(parseFilterDrop(Json::object()).isEmpty());
  EXPECT_THROW(parseFilterDrop(Json::array()), JsonError);
}

}  // namespace subject_test
