#pragma once

// The fixed tables the views of several subsystems read: subjects, simulators, quick cards and
// links, the account and settings menus, social links and report categories. Each is built on
// first use and never changes.

#include <QList>

#include "core/common/entities/menu_item.h"
#include "core/common/entities/quick_card_model.h"
#include "core/common/entities/quick_model.h"
#include "core/common/entities/report_category_entity.h"
#include "core/common/entities/simulator_content.h"
#include "core/common/entities/social.h"
#include "core/common/entities/subject.h"
#include "core/common/entities/subject_model.h"

// The 37 subjects of study, with id, title, slug and short name only.
const QList<SubjectModel>& subjects();
// The first subject of that table with the id; null for an id the table lacks.
const SubjectModel* getSubjectById(qint64 id);
// English Language (id 2) and Literature in English (id 7), to recognise them by id.
const Subject& English();
const Subject& LitInEnglish();

// The five exam simulators, in the order the home page's simulator shortcuts index them.
const QList<SimulatorContent>& simulatorContents();
// The 14 quick cards of the home page.
const QList<QuickCardModel>& quickCardItems();
// The default quick links (9) and simulator shortcuts (5).
const QList<QuickModel>& quickLinksItems();
const QList<QuickModel>& sQuickLinksItems();
// The account menu (12 entries) and the settings menu (6).
const QList<MenuItem>& menuItems();
const QList<MenuItem>& settingsMenuItems();
// The maker's social pages.
const QList<Social>& socials();
// The categories of the comment report sheet.
const QList<ReportCategoryEntity>& reportCategories();

// The simulator's entry; every simulator has one.
const SimulatorContent& getBySimulator(Simulator simulator);
// The subject with that id. An id the table lacks gives a placeholder that keeps the id, with
// empty texts, so callers still get one subject per id.
SubjectModel getNewSubjectById(qint64 id);
// One subject per id, in order, duplicates included.
QList<Subject> subjectIdsToSubjects(const QList<qint64>& ids);
