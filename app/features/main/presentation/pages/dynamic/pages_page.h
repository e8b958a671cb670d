#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/model/page_model.h"

class AppRouter;
class CollapsingHeaderPage;
class HtmlData;
class Loader;
class PreferenceStore;
class SimpleFlexible;

// One text page the service defines (privacy policy, terms of use), by its slug: the title in a
// collapsing header over the page's HTML body. Loaded once, when first shown; a failure leaves
// the title "--" and no body, without a message.
class PagesPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kRoutePath = "/pages/:slug";
  static constexpr int kExpandedHeight = 130;
  static constexpr int kCollapsedHeight = 56;

  // `preferences`: the store the service client reads; null: the application's.
  explicit PagesPage(QString slug, QWidget* parent = nullptr, std::shared_ptr<PreferenceStore> preferences = nullptr);

  QString slug() const { return slug_; }
  bool loading() const { return loading_; }
  const std::optional<PageModel>& page() const { return page_; }
  CollapsingHeaderPage* view() const { return view_; }
  SimpleFlexible* titleBar() const { return title_; }
  Loader* loader() const { return loader_; }
  HtmlData* body() const { return body_; }

 signals:
  // The request ended, with a page or without one.
  void loadEnded();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> load();
  void render();

  QString slug_;
  std::shared_ptr<PreferenceStore> preferences_;
  bool started_ = false;
  bool loading_ = false;
  std::optional<PageModel> page_;
  CollapsingHeaderPage* view_ = nullptr;
  QWidget* content_ = nullptr;
  SimpleFlexible* title_ = nullptr;
  Loader* loader_ = nullptr;
  HtmlData* body_ = nullptr;
};

// Builds the page for its route.
void registerPagesPage(AppRouter& router);
