// Backup files for `qorvana-core verify`: "QVK0:" followed by the content's
// JSON, or "QVK1:" followed by {salt, iv, data} in Base64, where data is the
// content encrypted with AES-256-GCM under a key PBKDF2-HMAC-SHA-256 (210000
// rounds) derives from the password. Native only: the decryption is
// OpenSSL's. The events come back as their canonical texts, for the same
// replay and self-check a log file gets.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::api {

bool isBackupText(std::string_view text);

struct BackupRead {
  std::vector<std::string> events;
  std::string error;  // a response line ("PASSWORD", "FORMAT"); empty when read
};

// `password` is asked only for a locked file.
BackupRead readBackup(std::string_view text, const std::function<std::string()>& password);

}  // namespace qv::api
