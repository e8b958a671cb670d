#include "features/customization/data/repositories/app_customization_repository_impl.h"

#include <QtGlobal>
#include <exception>
#include <utility>

#include "core/error/server_exception.h"
#include "core/network/connection_checker.h"

namespace {

// Fetches and stores. The frame holds both sources, so the work finishes even when the
// repository that started it is gone; nobody awaits it, so a failure is only reported on the
// console (the texts are the service's or our own, never a secret).
QCoro::Task<> refresh(std::shared_ptr<AppCustomizationRemoteDataSource> remote,
                      std::shared_ptr<AppCustomizationLocalDataSource> local) {
  try {
    AppCustomizationModel fresh = co_await remote->getCustomization();
    co_await local->setCustomization(std::move(fresh));
  } catch (const ServerException& error) {
    qWarning("AppCustomizationRepository: fetching the customisation failed: %s", error.what());
  } catch (const std::exception& error) {
    qWarning("AppCustomizationRepository: storing the customisation failed: %s", error.what());
  }
}

}  // namespace

AppCustomizationRepositoryImpl::AppCustomizationRepositoryImpl(
    std::shared_ptr<AppCustomizationLocalDataSource> localDataSource,
    std::shared_ptr<AppCustomizationRemoteDataSource> remoteDataSource,
    std::shared_ptr<ConnectionChecker> connectionChecker)
    : localDataSource_(std::move(localDataSource)),
      remoteDataSource_(std::move(remoteDataSource)),
      connectionChecker_(std::move(connectionChecker)) {}

QCoro::Task<Result<std::optional<AppCustomization>>> AppCustomizationRepositoryImpl::getCustomization() {
  auto local = localDataSource_;
  auto remote = remoteDataSource_;
  auto checker = connectionChecker_;
  std::optional<AppCustomization> cached;
  bool readable = true;
  try {
    std::optional<AppCustomizationModel> stored = co_await local->getCustomization();
    if (stored) cached = std::move(*stored);
  } catch (...) {
    // An unreadable copy is not shown and starts no fetch; a later store replaces it.
    readable = false;
  }
  if (!readable) co_return std::unexpected(Failure{});
  const bool connected = co_await checker->isConnected();
  if (connected) refresh(remote, local);  // not awaited: the next load publishes what it stores
  co_return Result<std::optional<AppCustomization>>(std::move(cached));
}

QCoro::Task<Result<AppCustomization>> AppCustomizationRepositoryImpl::setCustomization(AppCustomization customization) {
  auto local = localDataSource_;
  std::optional<AppCustomization> stored;
  try {
    AppCustomizationModel model(std::move(customization));
    AppCustomizationModel written = co_await local->setCustomization(std::move(model));
    stored = std::move(written);
  } catch (...) {
  }
  if (!stored) co_return std::unexpected(Failure{});
  co_return Result<AppCustomization>(std::move(*stored));
}

QCoro::Task<> AppCustomizationRepositoryImpl::updateRemoteCustomization() {
  return refresh(remoteDataSource_, localDataSource_);
}
