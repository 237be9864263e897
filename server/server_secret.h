// The score server's own secret: the key that signs the one-time values the
// handshake hands out. Every process that shares one table must hold the
// same secret, and it never leaves the server (no log line, no argument).
#pragma once

#include <optional>
#include <string>

// Bytes of a secret.
constexpr std::size_t kSecretBytes = 32;

// The secret kept in the file at `path`, as 64 hex digits. A missing file is
// made with a fresh random secret, readable by the server's user only; of
// several processes making it at once, all end up with the first one's.
// Throws std::runtime_error when the file cannot be made or read, or when
// others than the server's user may read or change it.
std::string SecretFromFile(const std::string& path);

// A secret given as 64 hex digits (from the environment); nothing when the
// text is not that.
std::optional<std::string> SecretFromHex(const std::string& hex);

// A fresh random secret that lives as long as the process.
std::string FreshSecret();

// Where the server takes its secret from, first found: the file given by
// --secret-file; the environment variable TOLVENYX_SCORES_SECRET (64 hex
// digits; removed from the environment once read); `besideStore`, a file
// next to an SQLite store. Empty when none applies. Throws
// std::runtime_error as SecretFromFile does, or for a bad variable.
std::string ServerSecret(const std::string& secretFile, const std::string& besideStore);
