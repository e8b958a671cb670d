/*
 * Runs a card payment as one coroutine. charge() has createCheckout() post the order and read a
 * link from the reply, opens that link through the platform's web view channel, and puts the page
 * on a side sheet. Two handlers on the shared WebPageEvents then wait for the redirect address or
 * for the page's closing, and either one closes the sheet. The value the sheet closes with becomes
 * the CardChargeResponse. The context widget may vanish at an await, so it is held in a QPointer
 * and tested again before use.
 */
#include "features/store/presentation/widgets/card_gateway_client.h"

#include <kelvora/build_settings.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QVariantMap>
#include <cmath>

#include "core/apis/build_addresses.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/network/remote_call.h"
#include "core/platform/platform_channels.h"
#include "core/platform/web_view_window.h"
#include "features/store/presentation/widgets/store_look.h"

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

const QString kStartFailed = QStringLiteral("The payment could not be started. Please try again.");

// Callers pass a QPointer, which is null once the widget is gone; the message is then dropped.
void notice(QWidget* context, const QString& message) {
  if (context) SnackBar::open(context, message, MessageType::error);
}

// The side sheet that holds the checkout page.
QWidget* checkoutSheet(QWidget* page, QWidget* context) {
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("cardCheckoutSheet"));
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, sheet));
  header->addWidget(
      storeLabel(QStringLiteral("Card Payment"), storeFont(context, 18, 600), kitTheme(context).roles.titleInk, sheet),
      1);
  column->addLayout(header);
  // The sheet becomes the page's parent, so deleting the sheet deletes the page too. With no page
  // widget the stretch keeps the header at the top.
  if (page) {
    page->setParent(sheet);
    column->addWidget(page, 1);
  } else {
    column->addStretch(1);
  }
  return sheet;
}

}  // namespace

CardGatewaySettings CardGatewaySettings::fromBuild() {
  // The values go by position: host, public key, redirect address. All three are QString, so a
  // swapped pair would still compile.
  return {buildAddresses::cardGatewayHost(), fromView(buildSettings::cardGatewayPublicKey),
          buildAddresses::webSiteHost()};
}

CardGatewayClient::CardGatewayClient(CardGatewaySettings settings) : settings_(std::move(settings)) {}

bool CardGatewayClient::reachesRedirect(const QUrl& url, const QUrl& redirect) {
  // A missing port counts as the scheme's default, so an https address without a port equals the
  // same one with 443. Likewise an empty path equals "/". The query is left out of the comparison,
  // since that is where the outcome arrives.
  const auto port = [](const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
  const auto path = [](const QUrl& u) { return u.path().isEmpty() ? QStringLiteral("/") : u.path(); };
  // The path too: the checkout's own pages may live on the same host as the web site.
  return url.isValid() && redirect.isValid() && url.scheme().compare(redirect.scheme(), Qt::CaseInsensitive) == 0 &&
         url.host().compare(redirect.host(), Qt::CaseInsensitive) == 0 && port(url) == port(redirect) &&
         path(url) == path(redirect);
}

QString CardGatewayClient::realText(double value) {
  // The finite test comes first because casting infinity or NaN to an integer is undefined. Below
  // 1e15 a whole double fits qint64 exactly, so 0 gives "0.0" and -3 gives "-3.0". Other values
  // get the shortest text that reads back as the same double.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return QString::number(qint64(value)) + QStringLiteral(".0");
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QCoro::Task<QUrl> CardGatewayClient::createCheckout(CardChargeRequest request) const {
  Json meta = Json::object();
  for (const auto& [key, value] : request.meta) meta[key.toStdString()] = value.toStdString();
  // The amount travels as text, not as a JSON number, so its form is the one realText() gives it.
  const Json body{{"tx_ref", request.txRef.toStdString()},
                  {"amount", realText(request.amount).toStdString()},
                  {"currency", request.currency.toStdString()},
                  {"redirect_url", request.redirectUrl.toStdString()},
                  {"payment_options", request.paymentOptions.toStdString()},
                  {"customer",
                   {{"email", request.email.toStdString()},
                    {"phonenumber", request.phone.toStdString()},
                    {"name", request.name.toStdString()}}},
                  {"customizations", {{"title", request.title.toStdString()}}},
                  {"meta", meta}};
  // Host and path are joined as plain text, so the host must carry its scheme and must not end in
  // a slash.
  HttpRequest post = HttpRequest::post(QUrl(settings_.host + QStringLiteral("/v3/payments")));
  post.headers = {{QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + settings_.publicKey.toUtf8()},
                  {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
  post.body = RawBody{QByteArray::fromStdString(body.dump()), QByteArrayLiteral("application/json")};
  CallPolicy policy = CallPolicy::publicCall();
  policy.httpStatus(HttpFailureText::ReplyMessage).failWith(CatchAll::fixed(kStartFailed));
  auto parse = [](const RemoteReply& reply) {
    const Json& json = reply.json;
    const auto status = json.find("status");
    const auto data = json.find("data");
    // The tests run from the outside in: the link is read only once data is known to be an object
    // that contains it. A reply that is not an object has no "status" to find and fails here too.
    // The thrown text is the reply's own "message" if that is a string, else the general notice.
    if (status == json.end() || *status != "success" || data == json.end() || !data->is_object() ||
        !data->contains("link") || !(*data)["link"].is_string()) {
      const auto message = json.find("message");
      throw ServerException(message != json.end() && message->is_string()
                                ? QString::fromStdString(message->get<std::string>())
                                : kStartFailed,
                            400);
    }
    return QUrl(QString::fromStdString((*data)["link"].get<std::string>()));
  };
  co_return co_await remoteCall(std::move(post), std::move(policy), std::move(parse));
}

// Ends in one of three ways: "error" when no checkout could be shown, "cancelled" when the sheet
// closes without an outcome, or the status found in the redirect address. The client must outlive
// the task, because settings_ is read after the awaits.
QCoro::Task<CardChargeResponse> CardGatewayClient::charge(CardChargeRequest request, QWidget* context) {
  QPointer<QWidget> owner(context);
  const CardChargeResponse failed{QStringLiteral("error"), {}, {}};
  QUrl link;
  try {
    // Only a ServerException becomes a notice and an "error" response; other exceptions pass on to
    // whoever awaits the charge.
    link = co_await createCheckout(std::move(request));
  } catch (const ServerException& error) {
    notice(owner, error.message);
    co_return failed;
  }
  // Only a web page may open: the link comes from outside.
  if (!link.isValid() || (link.scheme() != QLatin1String("https") && link.scheme() != QLatin1String("http"))) {
    notice(owner, kStartFailed);
    co_return failed;
  }
  if (!owner) co_return failed;

  WebPageEvents& events = WebPageEvents::instance();
  events.listen();
  QVariant arguments =
      QVariantMap{{QStringLiteral("url"), link.toString()}, {QStringLiteral("title"), QStringLiteral("Card Payment")}};
  QString channel = channels::embeddedWebView;
  QString method = QStringLiteral("open");
  const MethodResult opened = co_await invokePlatform(std::move(channel), std::move(method), std::move(arguments));
  QWidget* page = nullptr;
  if (opened) page = qobject_cast<QWidget*>(opened->toMap().value(QStringLiteral("widget")).value<QObject*>());
  // The page widget is not on a sheet yet, so this branch has to delete it itself; deleting null
  // does nothing. The owner is tested again because it may have gone while the page opened.
  if (!owner || !opened || opened->toMap().value(QStringLiteral("shownIn")).toString() != QLatin1String("window")) {
    // Without a page of ours nothing of the checkout can be watched.
    delete page;
    notice(owner, QStringLiteral("The payment page could not be shown."));
    co_return failed;
  }
  const int id = opened->toMap().value(QStringLiteral("id")).toInt();

  QWidget* sheet = checkoutSheet(page, owner);
  // The gateway was sent request.redirectUrl, but the address watched for is
  // settings_.redirectUrl. The two must name the same page, or the return is not recognised and
  // the sheet stays open.
  const QUrl redirect(settings_.redirectUrl);
  QPointer<QWidget> watched(sheet);
  // The sheet is the connection's context, so the handler goes away with it. The events object is
  // shared, so the id picks out this checkout's page.
  QObject::connect(&events, &WebPageEvents::urlRequested, sheet, [watched, id, redirect](int from, const QUrl& url) {
    if (from != id || !watched || !reachesRedirect(url, redirect)) return;
    const QUrlQuery query(url);
    // The three keys are set even when the query lacks them: "status=x&tx_ref=t1" gives x, t1 and
    // an empty transaction_id. The map is therefore not empty, which tells a return from a plain
    // close.
    const QVariantMap outcome{
        {QStringLiteral("status"), query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded)},
        {QStringLiteral("tx_ref"), query.queryItemValue(QStringLiteral("tx_ref"), QUrl::FullyDecoded)},
        {QStringLiteral("transaction_id"), query.queryItemValue(QStringLiteral("transaction_id"), QUrl::FullyDecoded)}};
    if (OverlayHost* host = OverlayHost::of(watched->window())) host->close(watched, outcome);
  });
  // The member closed the page's own window: the checkout ends unpaid.
  QObject::connect(&events, &WebPageEvents::closed, sheet, [watched, id](int from) {
    if (from != id || !watched) return;
    // Closing without a value leaves the result map empty, which is read below as "cancelled".
    if (OverlayHost* host = OverlayHost::of(watched->window())) host->close(watched);
  });
  // The coroutine rests here until the sheet closes, by a handler above or otherwise.
  const QVariant result = co_await showSideSheet(owner, sheet, kitTheme(owner).surface());
  const QVariantMap outcome = result.toMap();
  if (outcome.isEmpty()) co_return CardChargeResponse{QStringLiteral("cancelled"), {}, {}};
  co_return CardChargeResponse{outcome.value(QStringLiteral("status")).toString(),
                               outcome.value(QStringLiteral("tx_ref")).toString(),
                               outcome.value(QStringLiteral("transaction_id")).toString()};
}
