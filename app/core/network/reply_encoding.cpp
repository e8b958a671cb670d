#include "core/network/reply_encoding.h"

#include <zlib.h>

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <string>

#include "core/json/json_reader.h"

namespace {

// How much room the plain body gets at a time: the bound is checked at every piece.
constexpr qsizetype kInflatePiece = 256 * 1024;

// zlib's window sizes pick the wrapping it expects.
constexpr int kGzip = MAX_WBITS + 16;
constexpr int kZlib = MAX_WBITS;
constexpr int kRawDeflate = -MAX_WBITS;

[[noreturn]] void unreadable(const char* why, const QByteArray& encoding) {
  qWarning("A service reply encoded as \"%s\" could not be read: %s", encoding.constData(), why);
  throw JsonError(std::string(json::kUnreadableReply));
}

enum class Outcome { done, notThisWrapping };

// Inflates `in` with the wrapping `windowBits` names into `out`. A gzip body may hold several
// members one after another, as gzip allows; each is inflated in turn.
Outcome inflateInto(const QByteArray& in, int windowBits, qint64 bound, QByteArray& out, const QByteArray& encoding) {
  z_stream stream{};
  if (inflateInit2(&stream, windowBits) != Z_OK) unreadable("zlib could not start", encoding);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  stream.avail_in = static_cast<uInt>(in.size());
  int result = Z_OK;
  for (;;) {
    const qsizetype at = out.size();
    // One byte past the bound is enough to know the body is too large.
    const qsizetype room = std::min<qsizetype>(kInflatePiece, bound + 1 - at);
    out.resize(at + room);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + at);
    stream.avail_out = static_cast<uInt>(room);
    result = inflate(&stream, Z_NO_FLUSH);
    out.resize(at + room - static_cast<qsizetype>(stream.avail_out));
    if (out.size() > bound) {
      inflateEnd(&stream);
      throw ReplyTooLarge();
    }
    if (result == Z_STREAM_END && windowBits == kGzip && stream.avail_in > 0) {
      inflateReset(&stream);
      continue;
    }
    if (result != Z_OK) break;
  }
  const bool nothingRead = stream.total_out == 0 && out.isEmpty();
  inflateEnd(&stream);
  if (result == Z_STREAM_END) return Outcome::done;
  // Some servers send "deflate" without zlib's wrapping: that shows at the first bytes.
  if (result == Z_DATA_ERROR && windowBits == kZlib && nothingRead) return Outcome::notThisWrapping;
  unreadable(result == Z_BUF_ERROR ? "the body ends before its compressed stream" : "the compressed stream is damaged",
             encoding);
}

QByteArray inflated(const QByteArray& in, bool gzip, qint64 bound, const QByteArray& encoding) {
  QByteArray out;
  if (gzip) {
    inflateInto(in, kGzip, bound, out, encoding);
    return out;
  }
  if (inflateInto(in, kZlib, bound, out, encoding) == Outcome::notThisWrapping) {
    out.clear();
    inflateInto(in, kRawDeflate, bound, out, encoding);
  }
  return out;
}

}  // namespace

ReplyTooLarge::ReplyTooLarge() : std::runtime_error("(the service's reply is too large)") {}

QByteArray decodeContent(const QByteArray& body, const QByteArray& contentEncoding, qint64 bound) {
  // An empty body stays empty whatever the header says (a reply to HEAD, a 204), as it always read.
  if (body.isEmpty()) return body;
  QByteArray plain = body;
  QList<QByteArray> codings = contentEncoding.split(',');
  // The codings were applied in the order listed: the last one comes off first.
  std::reverse(codings.begin(), codings.end());
  for (QByteArray coding : codings) {
    coding = coding.trimmed().toLower();
    if (coding.isEmpty() || coding == "identity") continue;
    if (coding == "gzip" || coding == "x-gzip") {
      plain = inflated(plain, true, bound, contentEncoding);
    } else if (coding == "deflate") {
      plain = inflated(plain, false, bound, contentEncoding);
    } else {
      unreadable("the program reads gzip and deflate only", contentEncoding);
    }
  }
  return plain;
}
