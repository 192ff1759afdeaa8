// Parsing and writing a UTF-16 document of about 2 MB shaped like a large project.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "foundation/xml_keys.h"
#include "foundation/xml_node.h"
#include "platform/files.h"

namespace {

// Times parsing and writing of one generated project tree through a temporary file. BuildProject
// makes the tree from the part count alone, so both benchmarks handle the same content; the
// parser's input is written before its loop starts, while the writer replaces its file on each
// pass. Both remove their file at the end.
XmlDocNode BuildProject(int parts) {
  const XmlDocNode top = XmlDocNode::CreateTop(u"xml", true);
  XmlSetText(top, "version", "1.0");
  const XmlDocNode project = top.AddChild(u"Project");
  XmlSetInt(project, "Tracks", 12);
  XmlSetInt(project, "AuxBusses", 3);
  XmlSetInt(project, "Controllers", 0);
  const XmlDocNode about = project.AddChild(u"About");
  // The ampersand must be escaped in XML, so the run covers escaping and its reversal too.
  XmlSetText(about, "Author", "Someone & Co");
  XmlSetText(about, "Title", "A \"large\" project");
  const XmlDocNode score = project.AddChild(u"Score");
  XmlSetInt(score, "SampleCnt", parts);
  XmlSetText(score.AddChild(u"AudioPool"), "Path", "/home/user/.local/share/vantrel/Data");
  const XmlDocNode samples = score.AddChild(u"SampleData");
  for (int i = 1; i <= parts; ++i) {
    const std::string name = "S" + std::to_string(i);
    // Copies each char into one UTF-16 unit, which is correct only because the names are plain
    // ASCII.
    const XmlDocNode part = samples.AddChild(std::u16string(name.begin(), name.end()));
    // IDs cycle through 1 to 999: part 998 gets 999 and part 999 gets 1 again.
    XmlSetInt(part, "SampleID", i % 999 + 1);
    XmlSetInt(part, "Flags", i % 4);
    XmlSetInt(part, "Track", i % 12);
    XmlSetInt(part, "Ticks", i * 1920);
    XmlSetInt(part, "TickLength", 3840 + i % 480);
  }
  const XmlDocNode mixer = project.AddChild(u"Mixer");
  for (const char16_t* name : {u"Volume", u"Pan", u"AuxSend1", u"AuxSend2", u"AuxSend3"}) {
    const XmlDocNode list = mixer.AddChild(name);
    for (int t = 1; t <= 12; ++t) XmlSetInt(list, "V" + std::to_string(t), 48);
  }
  return top;
}

// About 2 MB once written as UTF-16.
constexpr int kParts = 12500;

std::string BenchFile(const char* name) {
  // An empty TMPDIR counts as unset; otherwise the path would start at the root folder.
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name;
}

void BM_ParseProjectFile(benchmark::State& state) {
  const std::string path = BenchFile("vantrel-bench-parse.vtproj");
  XmlWriteFile(BuildProject(kParts), path, true);
  const int64_t bytes = FileSize(path);
  for (auto _ : state) {
    XmlStatus status;
    // The document goes out of scope on each pass, so its destruction is timed along with the
    // parse.
    XmlDocNode doc = XmlParseFile(path, u"xml", &status);
    if (status.code != kXmlOk) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes);
  RemoveFile(path);
}
// Wall time also counts waiting for the disk, which processor time would leave out.
BENCHMARK(BM_ParseProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteProjectFile(benchmark::State& state) {
  const std::string path = BenchFile("vantrel-bench-write.vtproj");
  const XmlDocNode doc = BuildProject(kParts);
  for (auto _ : state) {
    if (XmlWriteFile(doc, path, true) != kXmlOk) state.SkipWithError("write failed");
  }
  // The size is read after the loop, once the file has been written, and before it is removed.
  state.SetBytesProcessed(state.iterations() * FileSize(path));
  RemoveFile(path);
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
