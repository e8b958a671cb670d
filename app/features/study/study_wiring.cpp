#include "features/study/study_wiring.h"

#include "core/di/service_locator.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "features/test/domain/usecases/get_subject_topics.h"
#include "features/test/domain/usecases/get_topic_content.h"

void initTopic() {
  ServiceLocator& locator = serviceLocator();
  // The use cases are the question bank's; they are looked up when the holder is first read.
  locator.registerLazySingleton<TopicCubit>([&locator] {
    return std::make_shared<TopicCubit>(locator.get<GetSubjectTopics>(), locator.get<GetTopicContent>());
  });
}
