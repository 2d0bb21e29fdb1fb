// Which files a run, a plan and a summary take as scenarios.
#include "scenario/scenario_list.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace {

// The root element "scenario" marks this as CORE XML, where the OPNET file of the study has
// "network".
const char* kCoreXml = "<?xml version=\"1.0\"?>\n<scenario name=\"s\"><devices/></scenario>\n";

// Names with "*", "?", "[1]" and a leading "-" would go wrong if anything treated them as patterns
// or options. The others cover a trace, an extension without a kind, two XML kinds under one
// extension, and a CORE script with its trajectory beside it.
void writeStudy(platform::MemoryFileSystem& files) {
  for (const char* name : {"*b.txt", "-x.txt", "[1].txt", "?q.txt", "Scenario10-2.txt", "notes.md", "run_out.txt"}) {
    files.addFile(std::string("study/") + name, "$node_(0) set X_ 1\n");
  }
  files.addFile("study/opnet.xml", "<network>\n");
  files.addFile("study/core7.xml", kCoreXml);
  files.addFile("study/setup.imn", "node n1 {\n}\n");
  files.addFile("study/setup.scen", "");
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// selection.
std::vector<std::string> namesOf(const ScenarioList& list) {
  std::vector<std::string> names;
  for (const Scenario& scenario : list.scenarios) names.push_back(scenario.files.name);
  return names;
}

ScenarioSelection folder(const std::string& extension) {
  ScenarioSelection selection;
  selection.path = "study";
  selection.folder = true;
  selection.extension = extension;
  return selection;
}

}  // namespace

TEST(ListScenarios, AFolderTakesEveryNameOfItsKindAsItIs) {
  platform::MemoryFileSystem files;
  writeStudy(files);
  const ScenarioList list = listScenarios(files, folder(".txt"));
  EXPECT_EQ(list.status, ListStatus::Listed);
  EXPECT_EQ(list.folder, "study/");
  // "run_out.txt" stands before "Scenario10-2.txt", which holds only when case is ignored: by byte
  // value "S" would come before "r".
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"*b.txt", "-x.txt", "?q.txt", "[1].txt", "run_out.txt", "Scenario10-2.txt"}));
  for (const Scenario& scenario : list.scenarios) EXPECT_EQ(scenario.kind, ScenarioKind::Ns2);
}

TEST(ListScenarios, SelectionsNarrowTheFolder) {
  platform::MemoryFileSystem files;
  writeStudy(files);
  ScenarioSelection traces = folder(".txt");
  traces.skipTraces = true;
  // Six names end with ".txt", and leaving out "run_out.txt" makes five.
  EXPECT_EQ(namesOf(listScenarios(files, traces)).size(), 5u);
  ScenarioSelection only = folder(".txt");
  only.only = "*b.txt";
  EXPECT_EQ(namesOf(listScenarios(files, only)), (std::vector<std::string>{"*b.txt"}));
  ScenarioSelection backslash = folder(".txt");
  backslash.separator = '\\';
  // "*" sorts before the other first characters, so the front entry is "*b.txt".
  EXPECT_EQ(listScenarios(files, backslash).scenarios.front().files.input(), "study\\*b.txt");
}

TEST(ListScenarios, XmlFilesAreToldApartByTheirRootAndSummariesListCoreByTrajectory) {
  platform::MemoryFileSystem files;
  writeStudy(files);
  const ScenarioList xml = listScenarios(files, folder(".xml"));
  ASSERT_EQ(namesOf(xml), (std::vector<std::string>{"core7.xml", "opnet.xml"}));
  EXPECT_EQ(xml.scenarios[0].kind, ScenarioKind::CoreXml);
  EXPECT_EQ(xml.scenarios[1].kind, ScenarioKind::Opnet);

  ScenarioSelection summary = folder(".imn");
  summary.listing = Listing::Summaries;
  const ScenarioList core = listScenarios(files, summary);
  // "opnet.xml" drops out by its root and "setup.imn" because its trajectory stands for it.
  // "setup.scen" is empty and still listed, since a trajectory is not read to be recognised.
  EXPECT_EQ(namesOf(core), (std::vector<std::string>{"core7.xml", "setup.scen"}));
  EXPECT_EQ(core.scenarios[1].files.stem, "setup");
}

TEST(ListScenarios, AFileMustEndWithItsExtensionAndUnknownKindsAreSaid) {
  platform::MemoryFileSystem files;
  writeStudy(files);
  ScenarioSelection file;
  file.path = "study/setup.imn";
  file.extension = ".imn";
  const ScenarioList one = listScenarios(files, file);
  ASSERT_EQ(one.scenarios.size(), 1u);
  EXPECT_EQ(one.scenarios[0].kind, ScenarioKind::Core);
  // The trajectory's path comes from the folder and stem of the ".imn" file.
  EXPECT_EQ(one.scenarios[0].files.coreTrajectory(), "study/setup.scen");

  // The path still ends with ".imn", so asking for ".txt" must be refused.
  file.extension = ".txt";
  EXPECT_EQ(listScenarios(files, file).status, ListStatus::WrongExtension);
  file.path = "study/notes.md";
  file.extension = ".md";
  // The same extension gives two answers: a single ".md" file is listed without a kind, but a
  // folder scanned for ".md" is refused as a whole.
  EXPECT_EQ(listScenarios(files, file).scenarios.at(0).kind, std::nullopt);
  EXPECT_EQ(listScenarios(files, folder(".md")).status, ListStatus::UnknownKind);
  ScenarioSelection missing = folder(".txt");
  // No file was added under this folder, so it cannot be listed.
  missing.path = "nowhere";
  EXPECT_EQ(listScenarios(files, missing).status, ListStatus::NotListable);
}
