#pragma once

#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <optional>

// HTML from the service or from other members, or "--" without any. Nothing in it runs: no
// script, no local file, no picture from anywhere but the service host (through the image
// cache). A tapped link goes first to the caller's hook, then to the link rule (openLink) with
// mailto and tel allowed; one nothing opens shows "Could not launch <link>".
class HtmlData : public QTextBrowser {
  Q_OBJECT

 public:
  // Sees a tapped link before the link rule; true when it took the link.
  using LinkHook = std::function<bool(const QUrl&)>;

  // styleRules: this use's own CSS, applied after the default rules.
  explicit HtmlData(std::optional<QString> html = std::nullopt, QWidget* parent = nullptr, QString styleRules = {});

  void setLinkHook(LinkHook hook);
  // What a tap on the link does.
  void activate(const QUrl& link);

  // The address a picture's source stands for when it may be loaded: http(s) on the service's
  // own scheme, host and port, a relative source taken on the service host; none otherwise.
  static std::optional<QUrl> pictureAddress(const QUrl& source);
  // The service pictures asked of the image cache, in order (each once).
  QList<QUrl> requestedPictures() const { return requested_; }

 signals:
  // A picture from the service arrived and the text was laid out again.
  void pictureLoaded(const QUrl& address);

 protected:
  // Only pictures, and only from the service; never QTextBrowser's own loading, which reads
  // local files and follows the document's source.
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void pictureArrived(const QUrl& source, const QUrl& address, const QImage& image);

  LinkHook hook_;
  // Sources asked of the image cache by this view; each is asked once.
  QSet<QUrl> loading_;
  QList<QUrl> requested_;
};
