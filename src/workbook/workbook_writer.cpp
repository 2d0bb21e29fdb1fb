// XML Spreadsheet 2003 text, line by line.
#include "workbook/workbook_writer.h"


#include "core/number_text.h"
#include "platform/staged_files.h"

// Leaves ss:Workbook open for writeFooter to close, so worksheets go between the two calls. The
// three style IDs declared here are the strings writeBlock hands to cell; a change to one must be
// made in both places, or cells name a style that is not declared.
void WorkbookWriter::writeHeader() {
  out_ << "<?xml version=\"1.0\"?>\n"
          "<ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
          "    <ss:Styles>\n"
          "        <ss:Style ss:ID=\"ROW\">\n"
          "\t\t\t<ss:Interior ss:Color=\"#C2D69A\" ss:Pattern=\"Solid\"/>\n"
          "        </ss:Style>\n"
          "        <ss:Style ss:ID=\"COLUMN\">\n"
          "\t\t\t<ss:Interior ss:Color=\"#D7E4BC\" ss:Pattern=\"Solid\"/>\n"
          "        </ss:Style>\n"
          "        <ss:Style ss:ID=\"HEADER\">\n"
          "            <ss:Font ss:Size=\"18\" ss:FontName=\"Calibri\"/>\n"
          "        </ss:Style>\n"
          "    </ss:Styles>\n";
}

// Opens the worksheet and its table together; rows belong between this call and endWorksheet,
// which closes both.
void WorkbookWriter::beginWorksheet(const std::string& name) {
  out_ << "\t<ss:Worksheet ss:Name=\"" << name << "\">\n\t\t<ss:Table>\n";
}

void WorkbookWriter::endWorksheet() { out_ << "\t\t</ss:Table>\n\t</ss:Worksheet>\n"; }

void WorkbookWriter::writeFooter() { out_ << "</ss:Workbook>\n"; }

// A null style leaves out the ss:StyleID attribute, which is how the replicate values stay
// unstyled.
void WorkbookWriter::cell(const char* style, const std::string& type, const std::string& content) {
  out_ << "\t\t\t\t<ss:Cell" << (style == nullptr ? std::string() : std::string(" ss:StyleID=\"") + style + "\"")
       << ">\n\t\t\t\t\t<ss:Data ss:Type=\"" << type << "\">" << content << "</ss:Data>\n\t\t\t\t</ss:Cell>\n";
}

void WorkbookWriter::emptyCell() { out_ << "\t\t\t\t<ss:Cell/>\n"; }

namespace {

// The mean of the replicates that were read.
double averageOfRead(const std::vector<std::optional<double>>& replicates) {
  double sum = 0;
  int count = 0;
  for (const std::optional<double>& value : replicates) {
    // An unread value enters neither the sum nor the divisor: 1, unread, 2 gives 3 / 2 = 1.5, not
    // 3 / 3.
    if (!value) continue;
    sum += *value;
    ++count;
  }
  return sum / count;
}

}  // namespace

void WorkbookWriter::writeBlock(const StatisticBlock& block) {
  out_ << "\t\t\t<ss:Row>\n";
  cell("HEADER", "String", block.title);
  out_ << "\t\t\t</ss:Row>\n\t\t\t<ss:Row>\n";
  cell("ROW", "String", "Nodes");
  cell("ROW", "String", "Average");
  // The heads come from replicateCount but the data cells below from the length of row.replicates,
  // so the two must agree for values to stand under their numbers.
  for (int r = 1; r <= block.replicateCount; ++r) cell("ROW", "Number", std::to_string(r));
  out_ << "\t\t\t</ss:Row>\n";
  for (const StatisticRow& row : block.rows) {
    out_ << "\t\t\t<ss:Row>\n";
    cell("COLUMN", "Number", std::to_string(row.nodeCount));
    cell("COLUMN", "Number", formatNumber(averageOfRead(row.replicates)));
    for (const std::optional<double>& value : row.replicates) {
      if (value) {
        cell(nullptr, "Number", formatNumber(*value));
      } else {
        // Holds the column: cells are placed by their order, so without it the later replicates
        // would move one to the left.
        emptyCell();
      }
    }
    out_ << "\t\t\t</ss:Row>\n";
  }
}

void WorkbookWriter::writeBlockSeparator() {
  for (int k = 0; k < 3; ++k) out_ << "\t\t\t<ss:Row>\n\t\t\t</ss:Row>\n";
}

void WorkbookWriter::writeWorksheet(const std::string& name, const std::vector<StatisticBlock>& blocks) {
  beginWorksheet(name);
  for (size_t k = 0; k < blocks.size(); ++k) {
    if (k > 0) writeBlockSeparator();
    writeBlock(blocks[k]);
  }
  endWorksheet();
}

bool writeWorkbookFile(platform::FileSystem& files, const std::string& path,
                       const std::function<void(WorkbookWriter&)>& write) {
  platform::StagedFiles staged(files);
  std::ostream* out = staged.create(path);
  // Returns before write is called, so the callback never gets a writer without a stream.
  if (out == nullptr) return false;
  WorkbookWriter writer(*out);
  // The callback produces the whole document, header and footer included; nothing is added around
  // it here.
  write(writer);
  return !staged.commit();
}
