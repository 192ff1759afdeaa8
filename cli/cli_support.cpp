/*
 * Helpers that the commands share for sorting out paths, reporting failures, finding missing clips
 * and holding a temporary folder. Fail and FailWithResult hand back the code they were given, so a
 * command can report and return in one statement. FailWithResult passes the result's message
 * through PlainText and then on to Fail.
 */
#include "cli/cli_support.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "foundation/op_result.h"
#include "project/bundle.h"
#include "ui/markup.h"

namespace {
// `suffix` is lower case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // Without this check, a text shorter than the suffix would put the start iterator below before
  // the text's beginning.
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<ptrdiff_t>(suffix.size()),
                    [](char s, char t) { return s == std::tolower(static_cast<unsigned char>(t)); });
}
}  // namespace

DocumentKind KindOfDocument(std::string_view path) {
  if (EndsWithIgnoringCase(path, ".vtproj")) return DocumentKind::kProject;
  if (EndsWithIgnoringCase(path, ".vtbundle")) return DocumentKind::kBundle;
  return DocumentKind::kOther;
}

std::string CommandLinePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // Normalising works on the text alone, so the file need not exist: /a/b/../c becomes /a/c.
  return error ? path : absolute.lexically_normal().string();
}

std::string PlainText(std::string_view marked) {
  std::string plain;
  for (size_t at = 0; at < marked.size();) {
    const MarkupElement element = ReadMarkup(marked, at);
    if (element.kind == MarkupElement::kCharacter) plain += static_cast<char>(element.character);
    if (element.kind == MarkupElement::kNewLine) plain += '\n';
    // Steps over the whole element, so markup that is neither a character nor a line break adds
    // nothing.
    at += element.length;
  }
  return plain;
}

int Fail(int code, const std::string& message) {
  fprintf(stderr, "vantrel-cli: %s\n", message.c_str());
  return code;
}

int FailWithResult(int code, const std::string& path) {
  // Some messages are laid out for the notice box, with line breaks of their own.
  return Fail(code, path + ": " + PlainText(OpResultMessage(code)));
}

int UsageError(const CliCommand& command, const std::string& problem) {
  fprintf(stderr, "vantrel-cli %s: %s\n%s", command.name, problem.c_str(), command.usage);
  return kUsageError;
}

std::vector<int32_t> MissingClips(const Document& doc) {
  const std::vector<int32_t> used = doc.arrangement.UsedClips();
  const std::vector<int32_t> carried = CarriedClips(doc);
  std::vector<int32_t> missing;
  // Both lists must be ascending for set_difference: used {1, 3, 5} and carried {1, 5} leave {3}.
  std::set_difference(used.begin(), used.end(), carried.begin(), carried.end(), std::back_inserter(missing));
  return missing;
}

ScratchFolder::ScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/vantrel-cli-XXXXXX";
  // mkdtemp replaces the X's inside `pattern` itself, so the real name is known after it succeeds;
  // on failure path_ stays empty.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
