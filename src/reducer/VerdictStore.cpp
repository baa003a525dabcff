//===- VerdictStore.cpp - Verdicts kept on disk between runs ----*- C++ -*-===//

#include "reducer/VerdictStore.h"

#include "llvm/ADT/ScopeExit.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/CRC.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvo;
using namespace kelvo::reducer;

/// The first word of every entry, with the layout's version.
static constexpr llvm::StringLiteral entryMagic = "kelvo-reduce-verdict-1";

/// Returns the hex digest of everything in `scope`; the script is hashed by
/// its content as well, so that editing it starts a fresh scope.
static llvm::Expected<std::string> hashScope(const VerdictScope &scope) {
  auto script = llvm::MemoryBuffer::getFile(scope.script);
  if (!script)
    return llvm::createStringError(
        script.getError(), "cannot read the script '%s': %s",
        scope.script.c_str(), script.getError().message().c_str());
  llvm::MD5 hash;
  // Lengths before texts, so that no two scopes hash the same words.
  auto add = [&](llvm::StringRef text) {
    hash.update(llvm::utostr(text.size()) + ":");
    hash.update(text);
  };
  add(scope.script);
  add((*script)->getBuffer());
  for (const std::string &argument : scope.arguments)
    add(argument);
  add(scope.expectFailure ? "must-fail" : "must-pass");
  add(scope.format == CandidateFormat::Bytecode ? "bytecode" : "text");
  llvm::MD5::MD5Result result;
  hash.final(result);
  return result.digest().str().str();
}

std::string kelvo::reducer::entryName(const ContentKey &key) {
  return (key.digest.digest() + "-" + llvm::utostr(key.size)).str();
}

/// Returns the checksum of an entry's text before its last word.
static uint32_t checksum(llvm::StringRef text) {
  return llvm::crc32(llvm::arrayRefFromStringRef(text));
}

std::string kelvo::reducer::formatEntry(const ContentKey &key,
                                        bool interesting) {
  std::string body = (entryMagic + " " + entryName(key) + " " +
                      (interesting ? "1" : "0") + " ")
                         .str();
  return body + llvm::utohexstr(checksum(body), /*LowerCase=*/true) + "\n";
}

std::optional<std::pair<ContentKey, bool>>
kelvo::reducer::parseEntry(llvm::StringRef name, llvm::StringRef text) {
  if (!text.consume_back("\n"))
    return std::nullopt;
  size_t lastSpace = text.rfind(' ');
  if (lastSpace == llvm::StringRef::npos)
    return std::nullopt;
  llvm::StringRef body = text.take_front(lastSpace + 1);
  uint32_t sum;
  if (text.drop_front(lastSpace + 1).getAsInteger(16, sum) ||
      sum != checksum(body))
    return std::nullopt;
  llvm::SmallVector<llvm::StringRef, 4> words;
  body.rtrim(' ').split(words, ' ');
  if (words.size() != 3 || words[0] != entryMagic || words[1] != name ||
      (words[2] != "0" && words[2] != "1"))
    return std::nullopt;
  auto [digestText, sizeText] = name.split('-');
  ContentKey key;
  if (digestText.size() != 32 || sizeText.getAsInteger(10, key.size))
    return std::nullopt;
  std::string bytes;
  if (!llvm::tryGetFromHex(digestText, bytes) || bytes.size() != 16)
    return std::nullopt;
  std::copy(bytes.begin(), bytes.end(), key.digest.begin());
  return std::make_pair(key, words[2] == "1");
}

llvm::Expected<VerdictStore> VerdictStore::open(llvm::StringRef directory,
                                                const VerdictScope &scope,
                                                WarningHandler warn) {
  llvm::Expected<std::string> scopeHash = hashScope(scope);
  if (!scopeHash)
    return scopeHash.takeError();
  llvm::SmallString<128> path(directory);
  llvm::sys::path::append(path, *scopeHash);
  if (std::error_code error = llvm::sys::fs::create_directories(path))
    return llvm::createStringError(error, "cannot create the cache '%s': %s",
                                   path.c_str(), error.message().c_str());
  return VerdictStore(path.str().str(), std::move(warn));
}

/// The largest entry there is, with room to spare: anything longer is no
/// entry and is not read.
static constexpr size_t maxEntryBytes = 256;

/// Returns the text of the file at `path` when it is a regular file of at
/// most `maxEntryBytes`, and nothing otherwise. A FIFO, a device or a link
/// to one is neither waited for nor read; a file swapped for another between
/// the look and the open is looked at again through its descriptor.
static std::optional<std::string>
readSmallRegularFile(const std::string &path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  llvm::scope_exit closeFile([&] { ::close(fd); });
  struct stat status;
  if (::fstat(fd, &status) || !S_ISREG(status.st_mode) ||
      size_t(status.st_size) > maxEntryBytes)
    return std::nullopt;
  char buffer[maxEntryBytes + 1];
  size_t length = 0;
  while (length < sizeof(buffer)) {
    ssize_t got = ::read(fd, buffer + length, sizeof(buffer) - length);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return std::nullopt;
    if (got == 0)
      break;
    length += size_t(got);
  }
  // A file that grew after the look is no entry either.
  if (length > maxEntryBytes)
    return std::nullopt;
  return std::string(buffer, length);
}

void VerdictStore::load(
    llvm::function_ref<void(const ContentKey &, bool)> found) const {
  std::error_code error;
  // One warning for all of them: a folder of damaged entries must not
  // bury the run's messages.
  uint64_t damaged = 0;
  std::string firstDamaged;
  for (llvm::sys::fs::directory_iterator entry(path, error), end;
       !error && entry != end; entry.increment(error)) {
    llvm::StringRef name = llvm::sys::path::filename(entry->path());
    // Files still being written by this or another run.
    if (name.starts_with("."))
      continue;
    std::optional<std::string> text = readSmallRegularFile(entry->path());
    std::optional<std::pair<ContentKey, bool>> parsed;
    if (text)
      parsed = parseEntry(name, *text);
    if (!parsed) {
      if (!damaged++)
        firstDamaged = entry->path();
      continue;
    }
    found(parsed->first, parsed->second);
  }
  if (damaged == 1)
    warn("ignoring the damaged cache entry '" + firstDamaged + "'");
  else if (damaged > 1)
    warn("ignoring " + llvm::Twine(damaged) + " damaged cache entries in '" +
         path + "', the first '" + firstDamaged + "'");
  if (error)
    warn("cannot read the cache '" + path + "': " + error.message());
}

void VerdictStore::store(const ContentKey &key, bool interesting) {
  if (failed)
    return;
  std::string name = entryName(key);
  llvm::SmallString<128> model(path);
  llvm::sys::path::append(model, "." + name + ".%%%%%%");
  int fd;
  llvm::SmallString<128> temporary;
  std::error_code error = llvm::sys::fs::createUniqueFile(model, fd, temporary);
  if (!error) {
    llvm::raw_fd_ostream os(fd, /*shouldClose=*/true);
    os << formatEntry(key, interesting);
    os.close();
    if (os.has_error()) {
      error = os.error();
      os.clear_error();
    }
  }
  llvm::SmallString<128> final(path);
  llvm::sys::path::append(final, name);
  if (!error)
    error = llvm::sys::fs::rename(temporary, final);
  if (!error)
    return;
  if (!temporary.empty())
    llvm::sys::fs::remove(temporary);
  failed = true;
  warn("cannot write to the cache '" + path + "': " + error.message() +
       "; verdicts are no longer saved");
}
