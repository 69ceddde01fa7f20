// Reading a backup file natively (see backup_file.h for the format). Every
// failure to unlock, whatever its cause (bad JSON, bad Base64, a wrong
// password, altered data failing the tag), is "PASSWORD"; a file that
// unlocks but is not a backup's content is "FORMAT". The chain itself is left
// to the replay that follows.
#include "api/backup_file.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>

#include "api/calls.h"
#include "engine/base/canonical.h"
#include "engine/base/json.h"

namespace qv::api {
namespace {

// The two markers are the same length, and readBackup strips whichever one it matched before
// reading the rest.
constexpr std::string_view kPlain = "QVK0:";
constexpr std::string_view kLocked = "QVK1:";
// The key is 32 bytes, as AES-256 needs; the IV must be exactly 12 bytes, the length GCM is told
// to expect; the last 16 bytes of the decoded data are the tag that Final checks.
constexpr int kRounds = 210000;
constexpr size_t kKeyBytes = 32, kIvBytes = 12, kTagBytes = 16;

// The message repeats the code: FORMAT with "no backup marker" becomes the message "FORMAT: no
// backup marker", and errorLine wraps it in the error line.
std::string refused(std::string_view code, std::string_view detail) {
  return errorLine(code, std::string(code) + ": " + std::string(detail));
}

// A member that is missing, not a text, or not a multiple of four characters long gives nullopt,
// which unlock treats like any other failure to unlock. The buffer holds three bytes per four
// characters.
std::optional<std::string> fromBase64(const Json* field) {
  if (!field || !field->IsString() || field->GetStringLength() % 4 != 0) return std::nullopt;
  std::string_view text = jsonText(*field);
  std::string bytes(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t padding = text.size() - text.find_last_not_of('=') - 1;
  // A field made only of '=' counts four or more padding characters here and is refused. An empty
  // field counts none and gives an empty result.
  if (padding > 2) return std::nullopt;
  // For example, an 8-character field ending in "==" decodes with n = 6 and padding 2, so 4 bytes
  // are kept.
  bytes.resize(static_cast<size_t>(n) - padding);
  return bytes;
}

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Every failure returns nullopt, so a wrong password and altered data look the same to the caller.
// The data is the ciphertext followed by its tag.
std::optional<std::string> decrypt(const std::string& password, const std::string& salt, const std::string& iv,
                                   const std::string& data) {
  if (iv.size() != kIvBytes || data.size() < kTagBytes) return std::nullopt;
  unsigned char key[kKeyBytes];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), bytesOf(salt), static_cast<int>(salt.size()),
                        kRounds, EVP_sha256(), kKeyBytes, key) != 1)
    return std::nullopt;
  // The context is freed on every path, including when the chain below stops early.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  size_t cipherBytes = data.size() - kTagBytes;
  std::string plain(cipherBytes, '\0');
  int n = 0, last = 0;
  // The order matters: choose the cipher, set the IV length before the key and IV are given,
  // decrypt, then set the expected tag before Final verifies it. The && stops at the first failing
  // step. For example, 100 bytes of data are 84 of ciphertext and a 16-byte tag.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIvBytes, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key, bytesOf(iv)) == 1 &&
            EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, bytesOf(data),
                              static_cast<int>(cipherBytes)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes,
                                const_cast<char*>(data.data() + cipherBytes)) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &last) == 1;
  // The derived key is wiped before the result is looked at, so it is cleared on both success and
  // failure.
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return std::nullopt;
  // Trims the buffer to the bytes that Update and Final actually wrote.
  plain.resize(static_cast<size_t>(n + last));
  return plain;
}

// An empty password is refused before any parsing or key derivation. The box must be a JSON object
// whose salt, iv and data members all decode.
std::optional<std::string> unlock(std::string_view box, const std::string& password) {
  if (password.empty()) return std::nullopt;
  JsonAlloc alloc;
  Json json;
  if (parseJson(box, json, alloc) || !json.IsObject()) return std::nullopt;
  auto salt = fromBase64(member(json, "salt"));
  auto iv = fromBase64(member(json, "iv"));
  auto data = fromBase64(member(json, "data"));
  if (!salt || !iv || !data) return std::nullopt;
  return decrypt(password, *salt, *iv, *data);
}

// The content must carry app "qorvana", v as the integer 1, and an events list. A JSON parse fault
// is passed on as the FORMAT detail.
BackupRead eventsOf(std::string_view content) {
  JsonAlloc alloc;
  Json json;
  if (auto error = parseJson(content, json, alloc)) return {{}, refused("FORMAT", error->detail)};
  const Json* app = member(json, "app");
  const Json* v = member(json, "v");
  const Json* events = member(json, "events");
  bool backup = app && app->IsString() && jsonText(*app) == "qorvana" && v && v->IsInt64() && v->GetInt64() == 1 &&
                events && events->IsArray();
  if (!backup) return {{}, refused("FORMAT", "not a qorvana backup")};
  BackupRead read;
  read.events.reserve(events->Size());
  // Each event is re-written as canonical text, one per event, in the file's order.
  for (const Json& event : events->GetArray()) read.events.push_back(canonicalJson(event));
  return read;
}

}  // namespace

// Only the marker is checked; nothing after it is read.
bool isBackupText(std::string_view text) { return text.starts_with(kPlain) || text.starts_with(kLocked); }

// The password callback runs only after the locked marker has matched, and then exactly once.
BackupRead readBackup(std::string_view text, const std::function<std::string()>& password) {
  if (text.starts_with(kPlain)) return eventsOf(text.substr(kPlain.size()));
  if (!text.starts_with(kLocked)) return {{}, refused("FORMAT", "no backup marker")};
  auto content = unlock(text.substr(kLocked.size()), password());
  if (!content) return {{}, refused("PASSWORD", "wrong or missing password")};
  return eventsOf(*content);
}

}  // namespace qv::api
