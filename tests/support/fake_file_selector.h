#pragma once

// The platform's file selector, answering every request with `file` (empty: the student cancelled),
// for as long as it lives.

#include <QString>
#include <QVariant>

#include "core/platform/platform_channels.h"
#include "engine/messenger.h"

struct FakeFileSelector {
  ChannelMessenger messenger;
  QString file;
  FakeFileSelector() {
    setPlatformMessenger(&messenger);
    messenger.setMethodHandler(channels::fileSelector, [this](MethodCall) -> QCoro::Task<MethodResult> {
      co_return MethodResult(QVariant(file));
    });
  }
  ~FakeFileSelector() { setPlatformMessenger(nullptr); }
};
