#pragma once

#include <QString>

struct RouteMatch;

// Where "/" leads: "/splash" while AuthBloc holds AuthInitial, else "/main/0". AuthBloc is read
// from the providers above the router's view (the match's host), else from the locator; with
// neither, nobody is signed in. The app shell installs it with AppRouter::setRootRedirect.
QString signInRootRedirect(const RouteMatch& match);
