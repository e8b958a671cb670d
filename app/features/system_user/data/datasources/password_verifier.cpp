/*
 * Makes and checks password texts with libsodium. A new password becomes an Argon2id string that
 * carries its own salt and limits, so a later check needs only that string and the typed password.
 * The check looks at the stored text's prefix to choose between Argon2 verification and a digest
 * comparison for plain text. Both public paths initialise libsodium first and wipe their UTF-8
 * copy of the password before leaving.
 */
#include "features/system_user/data/datasources/password_verifier.h"

#include <sodium.h>

#include <QByteArray>
#include <array>
#include <stdexcept>

namespace {

// sodium_init gives 0 the first time and 1 when already initialised, so only a negative result is
// an error.
void ensureSodium() {
  // Safe to call from several threads and more than once.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

// A fixed-size digest, so two texts of different lengths still compare in constant time.
std::array<unsigned char, crypto_generichash_BYTES> digest(const QByteArray& text) {
  std::array<unsigned char, crypto_generichash_BYTES> out{};
  // The null key of length 0 asks for the unkeyed hash, so equal texts give equal digests.
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.constData()),
                     static_cast<unsigned long long>(text.size()), nullptr, 0);
  return out;
}

}  // namespace

PasswordCost PasswordCost::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::minimal() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

QString PasswordVerifier::hash(const QString& password, PasswordCost cost) {
  ensureSodium();
  QByteArray plain = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  const int failed = crypto_pwhash_str_alg(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                                           cost.opsLimit, cost.memLimit, crypto_pwhash_ALG_ARGON2ID13);
  // Wiped before the result is tested, so the throwing path clears this copy too.
  sodium_memzero(plain.data(), static_cast<std::size_t>(plain.size()));
  if (failed != 0) throw std::runtime_error("the password hash could not be made");
  const QString text = QString::fromLatin1(out);
  sodium_memzero(out, sizeof out);
  return text;
}

// Looks at the prefix only: "$argon2id$v=19..." passes, and a malformed remainder fails later in
// verification.
bool PasswordVerifier::isHashForm(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool PasswordVerifier::matches(const QString& stored, const QString& password) {
  ensureSodium();
  QByteArray plain = password.toUtf8();
  bool ok = false;
  if (isHashForm(stored)) {
    const QByteArray text = stored.toLatin1();
    // No cost is passed because salt and limits are read from the stored text; hashes made with
    // different costs all stay checkable.
    ok = crypto_pwhash_str_verify(text.constData(), plain.constData(), static_cast<unsigned long long>(plain.size())) ==
         0;
  } else {
    const auto a = digest(stored.toUtf8());
    const auto b = digest(plain);
    ok = sodium_memcmp(a.data(), b.data(), a.size()) == 0;
  }
  sodium_memzero(plain.data(), static_cast<std::size_t>(plain.size()));
  return ok;
}
