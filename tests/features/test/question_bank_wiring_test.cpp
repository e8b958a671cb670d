// The question bank in the application's wiring: one download holder, the subjects holder over
// the question repository, and the bank as the keeper of AI explanations.
#include <gtest/gtest.h>

#include "core/common/cubits/subjects_cubit.h"
#include "core/di/init_dependencies.h"
#include "core/di/service_locator.h"
#include "features/test/domain/usecases/get_new_questions.h"
#include "features/test/domain/usecases/get_topics.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "support/temp_dir.h"

namespace {

TEST(QuestionBankWiring, HoldersAreSingletonsAndTheRestFactories) {
  TestDir dir;  // the database and preference files, should anything open them
  ServiceLocator& locator = serviceLocator();
  if (!locator.isRegistered<BatchQuestionBloc>()) initDependencies();
  EXPECT_EQ(locator.get<BatchQuestionBloc>(), locator.get<BatchQuestionBloc>());
  EXPECT_EQ(locator.get<SubjectsCubit>(), locator.get<SubjectsCubit>());
  EXPECT_NE(locator.get<QuestionRepositoryImpl>(), locator.get<QuestionRepositoryImpl>());
  EXPECT_NE(locator.get<GetNewQuestions>(), nullptr);
  EXPECT_NE(locator.get<GetTopics>(), nullptr);
  EXPECT_NE(locator.get<GetSubjects>(), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<LocalQuestionDatasourceImpl>(locator.get<AiExplanationStore>()), nullptr);
}

}  // namespace
