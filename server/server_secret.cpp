/*
 * Obtains the signing secret from a file, the environment or the random generator, and refuses one
 * that is malformed or whose file is open to others. ServerSecret picks the source; both file
 * sources run through SecretFromFile, which has MakeSecretFile create a missing file and then
 * reads it back like any other. SecretFromHex decodes the text from either kind of source, so both
 * obey the same length rule.
 */
#include "server_secret.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

void NeedSodium() {
  if (sodium_init() < 0) throw std::runtime_error("the cryptography library did not start");
}

std::runtime_error Failure(const std::string& what, const std::string& path) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// Writes a fresh secret into a file of its own and links it to `path`
// only when complete, so that no process ever reads half a secret; when
// another process linked its own first, that one stays.
void MakeSecretFile(const std::string& path) {
  // Room for 64 digits plus the terminating zero that sodium_bin2hex writes; that last place is
  // then turned into the newline.
  std::string hex(kSecretBytes * 2 + 1, '\0');
  const std::string secret = FreshSecret();
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                 secret.size());
  hex.back() = '\n';

  std::vector<char> draft(path.begin(), path.end());
  const char kDraftEnd[] = ".XXXXXX";
  draft.insert(draft.end(), kDraftEnd, kDraftEnd + sizeof kDraftEnd);
  const int fd = mkstemp(draft.data());  // made 0600
  if (fd < 0) throw Failure("cannot make the secret file beside", path);
  const bool written =
      write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && fsync(fd) == 0;
  sodium_memzero(hex.data(), hex.size());
  close(fd);
  // link never replaces an existing name: EEXIST means another process got there first, which
  // counts as success because SecretFromFile then opens whatever stands at path.
  const bool linked = written && (link(draft.data(), path.c_str()) == 0 || errno == EEXIST);
  // Kept because unlink may overwrite errno, which Failure reads.
  const int linkError = errno;
  unlink(draft.data());
  errno = linkError;
  if (!linked) throw Failure("cannot write the secret file", path);
}

}  // namespace

std::string FreshSecret() {
  NeedSodium();
  std::string secret(kSecretBytes, '\0');
  randombytes_buf(secret.data(), secret.size());
  return secret;
}

std::optional<std::string> SecretFromHex(const std::string& hex) {
  NeedSodium();
  if (hex.size() != kSecretBytes * 2) return std::nullopt;
  std::string secret(kSecretBytes, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // With an end pointer given, decoding stops at the first character that is not hex and may still
  // return 0: 62 digits and "zz" give length 31, so length and end are checked too.
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(secret.data()), secret.size(), hex.data(),
                     hex.size(), nullptr, &length, &end) != 0 ||
      length != kSecretBytes || end != hex.data() + hex.size()) {
    return std::nullopt;
  }
  return secret;
}

std::string SecretFromFile(const std::string& path) {
  NeedSodium();
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    MakeSecretFile(path);
    fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) throw Failure("cannot open the secret file", path);
  struct stat info {};
  // Asked of the open descriptor, not the path, so the file checked is the file read even if the
  // name is moved meanwhile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() ||
      (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    close(fd);
    throw std::runtime_error("the secret file " + path +
                             " must be a plain file of the server's user that no one else may "
                             "read or change (chmod 600)");
  }
  // One byte more than 64 digits and a newline, so that a longer file shows: 66 bytes read leave
  // at least 65 after the newline is cut, and SecretFromHex refuses them.
  char text[kSecretBytes * 2 + 2] = {};
  const ssize_t got = read(fd, text, sizeof text);
  close(fd);
  std::size_t length = got > 0 ? static_cast<std::size_t>(got) : 0;
  if (length > 0 && text[length - 1] == '\n') --length;
  const std::optional<std::string> secret = SecretFromHex(std::string(text, length));
  sodium_memzero(text, sizeof text);
  if (!secret) {
    throw std::runtime_error("the secret file " + path + " does not hold 64 hex digits");
  }
  return *secret;
}

std::string ServerSecret(const std::string& secretFile, const std::string& besideStore) {
  if (!secretFile.empty()) return SecretFromFile(secretFile);
  if (const char* hex = std::getenv("TOLVENYX_SCORES_SECRET")) {
    // Decoded before unsetenv, after which the pointer from getenv may no longer be used. A
    // variable that is set but empty fails the length test and throws; it does not fall through to
    // besideStore.
    const std::optional<std::string> secret = SecretFromHex(hex);
    unsetenv("TOLVENYX_SCORES_SECRET");
    if (!secret) throw std::runtime_error("TOLVENYX_SCORES_SECRET must be 64 hex digits");
    return *secret;
  }
  if (!besideStore.empty()) return SecretFromFile(besideStore);
  return {};
}
