#!/usr/bin/env bash
# The layering check catches each kind of leak planted into a copy of the sources: a feature
# included by a core view (in the "..." and the <...> form of an include), the shell included by core or a feature, the router included by a shared widget, a data header included by a
# domain header, a colour literal in a view.
set -uo pipefail
source_root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

plant() {  # name, file (relative to app/), line to append, what the report must say
  local name="$1" file="$2" line="$3" expected="$4"
  rm -rf "$work/tree" && mkdir -p "$work/tree" && cp -r "$source_root/app" "$work/tree/app"
  printf '%s\n' "$line" >>"$work/tree/app/$file"
  local out
  out="$("$source_root/scripts/check-layering" "$work/tree" 2>&1)"
  local code=$?
  if [[ $code -eq 0 ]] || ! grep -qF "$file" <<<"$out" || ! grep -qF "$expected" <<<"$out"; then
    echo "FAIL: $name: exit $code, output did not name $file with \"$expected\""
    grep -F "$file" <<<"$out" | head -5
    status=1
  else
    echo "ok: $name"
  fi
}

plant "feature in a core view" core/common/widgets/snack_bar.cpp \
  '#include "features/auth/presentation/bloc/auth_bloc.h"' "core must not depend on a feature"
plant "feature state in the sidebar" core/common/widgets/sidebars/sidebar.cpp \
  '#include "features/customization/presentation/cubit/app_customization_cubit.h"' "core must not depend on a feature"
plant "feature in a core header" core/di/provider_scope.h \
  '#include "features/auth/presentation/bloc/auth_bloc.h"' "core must not depend on a feature"
plant "feature in core, angle brackets" core/common/widgets/snack_bar.cpp \
  '#include <features/auth/presentation/bloc/auth_bloc.h>' "core must not depend on a feature"
plant "shell in core" core/router/app_router.cpp \
  '#include "shell/di/init_dependencies.h"' "core must not depend on the shell"
plant "shell in a feature" features/home/presentation/widgets/quick_links_modal.cpp \
  '#include "shell/app/root_redirect.h"' "a feature must not depend on the shell"
plant "router in a shared widget" core/common/widgets/furniture/back_widget.cpp \
  '#include "core/router/app_router.h"' "a shared widget navigates through core/router/navigation.h"
plant "router in a shared widget, angle brackets" core/common/widgets/furniture/back_widget.cpp \
  '#include <core/router/app_router.h>' "a shared widget navigates through core/router/navigation.h"
plant "shell in a feature, angle brackets" features/home/presentation/widgets/quick_links_modal.cpp \
  '#include <shell/app/root_redirect.h>' "a feature must not depend on the shell"
plant "data header in a domain header" features/auth/domain/usecases/user_login.h \
  '#include "features/auth/data/models/login_model.h"' "must not depend on the data layer"
plant "data header in a domain header, angle brackets" features/auth/domain/usecases/user_login.h \
  '#include <features/auth/data/models/login_model.h>' "must not depend on the data layer"
plant "hex colour in a style sheet" features/settings/presentation/pages/questions_updates.cpp \
  'static const char* kStyle = "color: #B70C01;";' "colour literal outside the theme"
plant "numeric colour" core/common/widgets/snack_bar.cpp \
  'static const QColor kRed = QColor::fromRgba(0xFFB70C01);' "colour literal outside the theme"
plant "named colour" core/common/widgets/snack_bar.cpp \
  'static const QColor kWhite = Qt::white;' "colour literal outside the theme"
exit $status
