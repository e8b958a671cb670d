#pragma once

// The inline vector artwork of the sidebar's entries: each entry has a grey picture for its
// normal look and a coloured one for its highlighted look.

#include <QString>

struct VectorPair {
  QString icon;
  QString activeIcon;
};

namespace sidebarIcons {
VectorPair home();
VectorPair tests();
VectorPair chat();
VectorPair pastQuestions();
VectorPair novels();
VectorPair videoLessons();
VectorPair lessonNotes();
VectorPair brochure();
VectorPair syllabus();
VectorPair events();
VectorPair news();
VectorPair store();
}  // namespace sidebarIcons
