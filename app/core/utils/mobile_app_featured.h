#pragma once

// The features the service can switch off, by numeric feature id (20 to 70), and the tests
// views run before showing a feature's entry point or a whole menu section.

#include <QList>
#include <QString>
#include <optional>

#include "core/utils/enum_traits.h"

// A switchable app feature; `value` is its id in the service's list of disabled features.
KELVORA_ENUM(MobileAppFeatured, home, chat, jambCbtSimulator, cbtSimulator, studyPastQuestions, novels, videoLessons,
             jambBrochure, jambSyllabus, waecSyllabus, events, news, kelvoraStore, examHistory, savedQuestions,
             performanceAnalysis, reminders, orderHistory, groups, friends, profileSettings, appSettings,
             changePassword, logout, leaderboard, cart, notifications, user, latestNews, upcomingEvents, systemUsers,
             promosBanner, blockUser, deleteAccount, questionUpdates, appearanceSettings, rateApp, contact, aboutApp,
             notificationsSettings, mobileLeaderBoard, lessonNotes, waecSimulator, necoSimulator, challengeSimulator)

// The feature id the service uses.
int value(MobileAppFeatured feature);
// The feature's display name.
QString label(MobileAppFeatured feature);
// The feature with that id; none for ids without a named feature (52, 60 to 64, ...).
std::optional<MobileAppFeatured> mobileAppFeaturedFromValue(int id);

// False when no customisation is loaded (no list), else whether the list holds the feature's id.
bool isFeatureDisabled(const std::optional<QList<int>>& disabledIds, MobileAppFeatured feature);

// True when every feature id of the named menu section is disabled, so the section is hidden.
// Sections: "test", "study", "profile", "more", "quick_links", "home", "more_mobile",
// "home_mobile"; any other name gives false.
bool hasNoChild(const QString& section, const QList<int>& disabledIds);
