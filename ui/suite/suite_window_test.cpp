// The suite window on the offscreen platform: records of our own in the PEER format, matched to
// a GB 50011 target; the table, the CSV export, unticking, the report PDF and the scaled records
// compared with what the suite engine's writers and nj-sdof-suite give for the same inputs.
#include "ui/suite/suite_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "presentation/suite_file.h"
#include "presentation/suite_inputs.h"
#include "testing/test_support.h"
#include "ui/suite/suite_report_dialog.h"
#include "ui/suite/suite_screening.h"
#include "ui/suite/suite_table.h"
#include "ui/widgets/target_dialog.h"
#include "ui/widgets/test_files.h"

namespace nj {
namespace {

using test::ReadFile;

// A PEER record in g: two decaying sines of the given periods, `count` samples at 0.01 s.
void WritePeer(const QString& path, int count, double t1, double t2, double peak) {
  std::vector<double> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = i * 0.01;
    samples[static_cast<std::size_t>(i)] =
        peak * std::exp(-0.08 * t) *
        (std::sin(2 * M_PI * t / t1) + 0.6 * std::sin(2 * M_PI * t / t2 + 0.4));
  }
  test::WritePeerFile(path, samples, 0.01);
}

std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text a PDF of Qt's writer shows, read back as a reader would: every content stream's
// glyph strings mapped to characters by their font's ToUnicode map, a new line where a text
// block starts on another baseline. Enough for Qt's own output (Type0 fonts, Identity-H, one
// glyph a Tj); not a general PDF reader.
struct PdfText {
  int pages = 0;
  std::string text;
};

std::string StreamOf(const std::string& body) {
  std::size_t start = body.find("stream");
  if (start == std::string::npos) return std::string();
  start = body.find('\n', start) + 1;
  const std::size_t end = body.rfind("endstream");
  std::string data = body.substr(start, end - start);
  if (body.find("/FlateDecode") < body.find("stream")) {
    // qUncompress takes the expected size first (big-endian); it grows past a short guess.
    const quint32 guess = static_cast<quint32>(std::min<std::size_t>(data.size() * 8, 1 << 24));
    QByteArray wrapped(4, '\0');
    for (int i = 0; i < 4; ++i) wrapped[i] = static_cast<char>((guess >> (24 - 8 * i)) & 0xff);
    wrapped += QByteArray(data.data(), static_cast<qsizetype>(data.size()));
    const QByteArray inflated = qUncompress(wrapped);
    data.assign(inflated.constData(), static_cast<std::size_t>(inflated.size()));
  }
  return data;
}

int ReferenceAfter(const std::string& body, const std::string& key) {
  const std::size_t at = body.find(key);
  return at == std::string::npos ? -1 : std::atoi(body.c_str() + at + key.size());
}

// Glyph code -> UTF-16 text of a ToUnicode CMap (bfchar and bfrange of single codes).
std::map<unsigned, std::u16string> ReadCMap(const std::string& cmap) {
  std::map<unsigned, std::u16string> map;
  const auto hex = [&](std::size_t& at) {
    const std::size_t open = cmap.find('<', at), close = cmap.find('>', open);
    at = close + 1;
    return cmap.substr(open + 1, close - open - 1);
  };
  const auto text = [](const std::string& h) {
    std::u16string s;
    for (std::size_t i = 0; i + 4 <= h.size(); i += 4)
      s += static_cast<char16_t>(std::stoul(h.substr(i, 4), nullptr, 16));
    return s;
  };
  for (std::size_t at = 0; (at = cmap.find("beginbfchar", at)) != std::string::npos;) {
    const std::size_t end = cmap.find("endbfchar", at);
    at += 11;
    while (cmap.find('<', at) < end) {
      const unsigned code = std::stoul(hex(at), nullptr, 16);
      map[code] = text(hex(at));
    }
  }
  for (std::size_t at = 0; (at = cmap.find("beginbfrange", at)) != std::string::npos;) {
    const std::size_t end = cmap.find("endbfrange", at);
    at += 12;
    while (cmap.find('<', at) < end) {
      const unsigned first = std::stoul(hex(at), nullptr, 16);
      const unsigned last = std::stoul(hex(at), nullptr, 16);
      const std::size_t next = cmap.find_first_not_of(" \r\n", at);
      if (cmap[next] == '[') {
        for (unsigned c = first; c <= last; ++c) map[c] = text(hex(at));
        at = cmap.find(']', at) + 1;
      } else {
        std::u16string base = text(hex(at));
        for (unsigned c = first; c <= last; ++c, ++base.back()) map[c] = base;
      }
    }
  }
  return map;
}

PdfText ExtractPdfText(const std::string& pdf) {
  std::map<int, std::string> objects;
  for (std::size_t at = 0; (at = pdf.find(" 0 obj", at)) != std::string::npos; at += 6) {
    std::size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(pdf[start - 1]))) --start;
    const std::size_t end = pdf.find("endobj", at);
    objects[std::atoi(pdf.c_str() + start)] = pdf.substr(at + 6, end - at - 6);
  }
  PdfText result;
  std::map<std::string, std::map<unsigned, std::u16string>> fonts;  // resource name: map
  for (const auto& [number, body] : objects) {
    if (body.find("/Type /Page\n") != std::string::npos ||
        body.find("/Type /Page ") != std::string::npos ||
        body.find("/Type /Page>") != std::string::npos)
      ++result.pages;
    // Font resources: /F7 7 0 R
    for (std::size_t at = 0; (at = body.find("/F", at)) != std::string::npos; ++at) {
      std::size_t end = at + 2;
      while (end < body.size() && std::isdigit(static_cast<unsigned char>(body[end]))) ++end;
      if (end == at + 2 || body.compare(end, 1, " ") != 0) continue;
      const int font = std::atoi(body.c_str() + end + 1);
      auto it = objects.find(font);
      if (it == objects.end()) continue;
      const int cmap = ReferenceAfter(it->second, "/ToUnicode ");
      if (cmap >= 0 && objects.count(cmap))
        fonts[body.substr(at, end - at)] = ReadCMap(StreamOf(objects[cmap]));
    }
  }
  std::u16string text;
  for (const auto& [number, body] : objects) {
    if (body.find("stream") == std::string::npos) continue;
    const std::string content = StreamOf(body);
    if (content.find("BT\n") == std::string::npos) continue;
    std::istringstream in(content);
    std::vector<std::string> operands;
    std::string font, token;
    double baseline = 0;
    bool first_move = false;
    while (in >> token) {
      if (token == "BT") {
        first_move = true;
      } else if (token == "Tf" && operands.size() >= 2) {
        font = operands[operands.size() - 2];
      } else if (token == "Td" && operands.size() >= 2) {
        if (first_move) {
          const double y = std::atof(operands.back().c_str());
          if (y != baseline && !text.empty()) text += u'\n';
          baseline = y;
          first_move = false;
        }
      } else if (token == "Tj" && !operands.empty() && operands.back().front() == '<') {
        const std::string& h = operands.back();
        for (std::size_t i = 1; i + 4 <= h.size() - 1; i += 4) {
          const auto& map = fonts[font];
          auto it = map.find(std::stoul(h.substr(i, 4), nullptr, 16));
          if (it != map.end()) text += it->second;
        }
      }
      if (token.size() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '\'' ||
                           token[0] == '"'))
        operands.clear();
      else
        operands.push_back(token);
    }
  }
  // Qt's ToUnicode maps give the space glyph as U+0009: read as the space it is.
  for (char16_t& c : text)
    if (c == u'\t') c = u' ';
  result.text = QString::fromStdU16String(text).toStdString();
  return result;
}

constexpr const char* kTarget = "gb50011,intensity=8,level=frequent,site=II,group=1";

class SuiteWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(".");
    ASSERT_TRUE(dir_.isValid());
    const double periods[][2] = {{0.3, 1.1},  {0.5, 0.9}, {0.8, 1.6}, {0.4, 2.0},
                                 {1.0, 0.25}, {0.6, 1.3}, {0.35, 0.7}};
    for (int k = 0; k < 7; ++k) {
      const QString path = dir_.filePath(QStringLiteral("R%1.AT2").arg(k + 1));
      WritePeer(path, 2500, periods[k][0], periods[k][1], 0.05 + 0.02 * k);
      paths_ << path;
    }
    window_ = std::make_unique<SuiteWindow>();
    window_->SetStore(std::make_shared<QSettings>(dir_.filePath(QStringLiteral("settings.ini")),
                                                  QSettings::IniFormat));
    window_->SetTarget(std::make_shared<const TargetSpectrum>(TargetSpectrum::Parse(kTarget)));
    window_->PeriodsEdit->setText(QStringLiteral("1.0 0.5"));
    window_->AddRecords(paths_);
    Wait();
  }

  void Wait() {
    window_->WaitForFinished();
    QApplication::processEvents();
  }

#ifdef NJ_SUITE_PROGRAM
  // nj-sdof-suite match on the given records; returns its --csv file's bytes.
  std::string ProgramCsv(const QStringList& extra, const QStringList& records) {
    const QString csv = dir_.filePath(QStringLiteral("program.csv"));
    QFile::remove(csv);
    QProcess program;
    QStringList arguments{QStringLiteral("match"),
                          QStringLiteral("--target"),
                          QString::fromUtf8(kTarget),
                          QStringLiteral("--structure-periods"),
                          QStringLiteral("1.0,0.5"),
                          QStringLiteral("--csv"),
                          csv};
    arguments << extra << records;
    program.start(QStringLiteral(NJ_SUITE_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    return ReadFile(csv);
  }
#endif

  QTemporaryDir dir_;
  QStringList paths_;
  std::unique_ptr<SuiteWindow> window_;
};

#ifdef NJ_SUITE_PROGRAM
TEST_F(SuiteWindowTest, TableAndCsvAreThoseOfTheProgram) {
  ASSERT_NE(window_->Result(), nullptr) << window_->Note().toStdString();
  const std::string csv = window_->CsvText();
  EXPECT_EQ(csv, ProgramCsv({}, paths_));

  // Every number of the table is the CSV's, bit for bit, row by row.
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_EQ(lines.size(), 8u);
  ASSERT_EQ(window_->Table->rowCount(), 7);
  for (int row = 0; row < 7; ++row) {
    const std::vector<std::string> fields = SplitCsvLine(lines[row + 1]);
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(window_->Table->item(row, 0)->data(Qt::UserRole).toString().toStdString(), fields[0]);
    EXPECT_EQ(window_->Table->item(row, 1)->text().toStdString(), fields[1]);
    for (int c = 2; c < 8; ++c) {
      const QTableWidgetItem* item = window_->Table->item(row, c);
      ASSERT_NE(item, nullptr) << row << "," << c;
      EXPECT_EQ(ShortestFloatText(item->data(Qt::UserRole).toDouble()),
                ShortestFloatText(TextToFloat(fields[c])))
          << "row " << row << " column " << c;
    }
  }
  // The checks as the engine made them, coloured by their verdict.
  const SuiteResult& result = *window_->Result();
  ASSERT_EQ(window_->ChecksTable->rowCount(), static_cast<int>(result.checks.size()));
  for (int r = 0; r < window_->ChecksTable->rowCount(); ++r) {
    EXPECT_EQ(window_->ChecksTable->item(r, 1)->text().toStdString(), result.checks[r].result);
    EXPECT_EQ(window_->ChecksTable->item(r, 2)->data(Qt::UserRole).toBool(), result.checks[r].pass);
    // The rule whole, wrapped, its records named by their file names (the paths in the tip).
    const QTableWidgetItem* rule = window_->ChecksTable->item(r, 0);
    EXPECT_EQ(rule->toolTip().toStdString(), result.checks[r].rule);
    QString expected = QString::fromStdString(result.checks[r].rule);
    for (const QString& path : paths_) expected.replace(path, QFileInfo(path).fileName());
    EXPECT_EQ(rule->text(), expected);
    EXPECT_EQ(rule->text().indexOf(dir_.path()), -1);
  }
  EXPECT_TRUE(window_->ChecksTable->wordWrap());
  // The first duration check (after the count, the real share, the mean at T1 and T2 and the
  // scaled PGA) names the first record.
  ASSERT_GT(result.checks.size(), 5u);
  EXPECT_EQ(result.checks[5].rule.rfind("GB 50011: effective duration of ", 0), 0u);
  EXPECT_NE(window_->ChecksTable->item(5, 0)->text().indexOf(QStringLiteral("R1.AT2")), -1);
}

TEST_F(SuiteWindowTest, UntickedRecordsLeaveTheSuiteAndTheOptionsAreTheProgramOnes) {
  window_->Table->item(2, 0)->setCheckState(Qt::Unchecked);
  window_->MethodBox->setCurrentIndex(3);  // mse
  window_->LiftBox->setChecked(true);
  Wait();
  ASSERT_NE(window_->Result(), nullptr);
  EXPECT_EQ(window_->Result()->chosen.size(), 6u);
  QStringList six = paths_;
  six.removeAt(2);
  EXPECT_EQ(window_->CsvText(), ProgramCsv({QStringLiteral("--method"), QStringLiteral("mse"),
                                            QStringLiteral("--lift")},
                                           six));
  EXPECT_EQ(window_->Table->item(2, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(window_->Plot->MemberGraphs().size(), 6u);

  // Ticked again: back in the suite, its numbers no longer covered by the unticked row's span.
  window_->Table->item(2, 0)->setCheckState(Qt::Checked);
  Wait();
  EXPECT_EQ(window_->Result()->chosen.size(), 7u);
  EXPECT_EQ(window_->Table->columnSpan(2, kFactorColumn), 1);
}

TEST_F(SuiteWindowTest, RotdPairsAreTheProgramsPairs) {
  // Seven ticked records cannot be paired: said in the window, nothing matched.
  window_->RotdBox->setChecked(true);
  Wait();
  EXPECT_EQ(window_->Result(), nullptr);
  EXPECT_NE(window_->Note().indexOf(QStringLiteral("RotD100 pairs need an even number")), -1)
      << window_->Note().toStdString();
  EXPECT_EQ(window_->Plot->MemberGraphs().size(), 0u);

  window_->Table->item(6, 0)->setCheckState(Qt::Unchecked);
  Wait();
  ASSERT_NE(window_->Result(), nullptr) << window_->Note().toStdString();
  ASSERT_EQ(window_->Result()->members.size(), 3u);
  QStringList six = paths_;
  six.removeAt(6);
  EXPECT_EQ(window_->CsvText(), ProgramCsv({QStringLiteral("--rotd")}, six));
  // The table shows the pairs: rows 1a, 1b, ... with the pair's numbers over both rows.
  for (int pair = 0; pair < 3; ++pair) {
    const int row = 2 * pair;
    EXPECT_EQ(window_->Table->verticalHeaderItem(row)->text(), QStringLiteral("%1a").arg(pair + 1));
    EXPECT_EQ(window_->Table->verticalHeaderItem(row + 1)->text(),
              QStringLiteral("%1b").arg(pair + 1));
    EXPECT_EQ(window_->Table->rowSpan(row, kFactorColumn), 2);
    EXPECT_EQ(window_->Table->item(row, kFactorColumn)->data(Qt::UserRole).toDouble(),
              window_->Result()->members[pair].factor);
  }
  ASSERT_EQ(window_->Plot->MemberGraphs().size(), 3u);
  EXPECT_EQ(window_->Plot->MemberGraphs()[0]->name(), QStringLiteral("R1.AT2+R2.AT2"));
  EXPECT_NE(window_->ChartTitle().indexOf(QStringLiteral("RotD100")), -1);

  // A pair whose record cannot be read is left out whole, as the program leaves it out.
  const QString broken = dir_.filePath(QStringLiteral("R0.AT2"));
  {
    std::ofstream out(broken.toStdString());
    out << "not a record\n";
  }
  window_->AddRecords({broken});  // the 8th entry; ticked: 7 records, R7 unticked
  window_->Table->item(6, 0)->setCheckState(Qt::Checked);
  Wait();
  ASSERT_NE(window_->Result(), nullptr) << window_->Note().toStdString();
  EXPECT_EQ(window_->Result()->members.size(), 3u);
  EXPECT_EQ(window_->Table->item(6, kFactorColumn)->text().toStdString(),
            "同对的另一条记录无法使用 The other record of its pair cannot be used");
}

TEST_F(SuiteWindowTest, ScreeningRanksAsTheEngineAndTheChosenBecomeTheSuite) {
  window_->MethodBox->setCurrentIndex(3);  // mse
  window_->FactorLowEdit->setText(QStringLiteral("0.3"));
  window_->FactorHighEdit->setText(QStringLiteral("1"));
  Wait();
  SuiteScreening& screening = *window_->OpenScreening();
  screening.SetFolder(dir_.path());
  std::vector<std::string> sorted;
  for (const QString& p : paths_) sorted.push_back(QFileInfo(p).absoluteFilePath().toStdString());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(screening.Candidates(), sorted);
  screening.CountBox->setValue(3);
  screening.Start();
  screening.WaitForFinished();
  ASSERT_NE(screening.Result(), nullptr) << screening.Note().toStdString();

  // The engine on the same records and settings, with --select 3.
  QString note;
  std::optional<SuiteJobInput> in = window_->Settings(note);
  ASSERT_TRUE(in);
  std::vector<SuiteRecord> records;
  for (const std::string& path : sorted)
    records.push_back(LoadSuiteRecord(path, in->inputs, true).scaled);
  in->options.select = 3;
  const SuiteResult engine = MatchSuite(*in->target, records, in->options);
  ASSERT_EQ(screening.Table->rowCount(), 7);
  std::size_t within = 0;
  double last_mse = -1;
  bool outside_seen = false;
  for (int row = 0; row < 7; ++row) {
    const std::size_t j = screening.Table->item(row, 0)->data(Qt::UserRole).toULongLong();
    ASSERT_LT(j, engine.members.size());
    const SuiteMember& m = engine.members[j];
    EXPECT_EQ(screening.Table->item(row, 1)->text(),
              QFileInfo(QString::fromStdString(sorted[j])).fileName());
    EXPECT_EQ(screening.Table->item(row, 2)->data(Qt::UserRole).toDouble(), m.own_factor);
    EXPECT_EQ(screening.Table->item(row, 3)->data(Qt::UserRole).toDouble(), m.mse);
    EXPECT_EQ(screening.Table->item(row, 4)->data(Qt::UserRole).toBool(), m.within_limits);
    EXPECT_EQ(screening.Table->item(row, 5)->data(Qt::UserRole).toBool(), m.chosen);
    // Ranked: those within the limits first, each group by MSE.
    if (!m.within_limits && !outside_seen) last_mse = -1;
    outside_seen = outside_seen || !m.within_limits;
    EXPECT_TRUE(m.within_limits || outside_seen);
    EXPECT_GE(m.mse, last_mse);
    last_mse = m.mse;
    within += m.within_limits;
    if (m.chosen) {
      EXPECT_LT(row, 3);
    }
  }
  EXPECT_GT(within, 3u);  // the choice is a real one
  EXPECT_LT(within, 7u);  // and the limits leave some out

  // 采用 Use chosen: the suite is those three, with the factors --select 3 gives them.
  screening.UseChosen();
  Wait();
  ASSERT_NE(window_->Result(), nullptr);
  EXPECT_EQ(window_->Result()->chosen.size(), 3u);
  EXPECT_EQ(window_->SelectBox->value(), 0);
  EXPECT_EQ(
      window_->CsvText(),
      ProgramCsv({QStringLiteral("--method"), QStringLiteral("mse"), QStringLiteral("--select"),
                  QStringLiteral("3"), QStringLiteral("--factor-limits"), QStringLiteral("0.3:1")},
                 paths_));
}

// "无 dt 时 dt" is for the records that state none: records that state their own keep it (all
// seven are matched), each is said once in the note, which names the window's field and never
// a command-line option.
TEST_F(SuiteWindowTest, TheDtFieldIsForRecordsThatStateNone) {
  ASSERT_NE(window_->Result(), nullptr);
  const std::vector<SuiteMember> before = window_->Result()->members;
  window_->DtEdit->setText(QStringLiteral("0.02"));
  Wait();
  ASSERT_NE(window_->Result(), nullptr) << window_->Note().toStdString();
  ASSERT_EQ(window_->Result()->members.size(), 7u);
  for (std::size_t j = 0; j < 7; ++j)
    EXPECT_EQ(window_->Result()->members[j].factor, before[j].factor) << j;
  const std::string note = window_->Note().toStdString();
  EXPECT_EQ(note.find("--dt"), std::string::npos) << note;
  std::size_t said = 0;
  for (std::size_t at = 0; (at = note.find("which it keeps: “无 dt 时 dt” 0.02 s is for records "
                                           "that state none",
                                           at)) != std::string::npos;
       ++at)
    ++said;
  EXPECT_EQ(said, 7u) << note;
  EXPECT_NE(note.find("R1.AT2: states a time step of 0.01 s"), std::string::npos) << note;
}

// A target file is an input as the records are: exporting the scaled records into its folder
// never replaces it, also when it is named index.csv.
TEST_F(SuiteWindowTest, ScaledRecordsNeverReplaceTheTargetFile) {
  const QString folder = dir_.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const std::string index = QDir(folder).filePath(QStringLiteral("index.csv")).toStdString();
  const std::string points = "0.05 0.5\n5 0.2\n";
  { std::ofstream(index, std::ios::binary) << points; }
  window_->SetTarget(
      std::make_shared<const TargetSpectrum>(TargetSpectrum::Parse("file=" + index)));
  Wait();
  ASSERT_NE(window_->Result(), nullptr) << window_->Note().toStdString();
  EXPECT_THROW(window_->ExportScaled(folder), Error);
  EXPECT_EQ(ReadFile(QString::fromStdString(index)), points);
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("R1_scaled.txt"))));
}

TEST_F(SuiteWindowTest, ScreeningCanBeCancelled) {
  SuiteScreening& screening = *window_->OpenScreening();
  screening.SetAddedRecords();
  EXPECT_EQ(screening.Candidates().size(), 7u);
  screening.Start();
  EXPECT_TRUE(screening.Running());
  EXPECT_TRUE(screening.CancelButton->isEnabled());
  screening.Cancel();
  EXPECT_FALSE(screening.Running());
  QTest::qWait(200);
  EXPECT_EQ(screening.Result(), nullptr);
  EXPECT_EQ(screening.Note().toStdString(), "已取消 Cancelled.");
}

TEST_F(SuiteWindowTest, SelectionPicksTheProgramsChoice) {
  window_->MethodBox->setCurrentIndex(3);
  window_->SelectBox->setValue(3);
  Wait();
  ASSERT_NE(window_->Result(), nullptr);
  EXPECT_EQ(window_->Result()->chosen.size(), 3u);
  EXPECT_EQ(window_->CsvText(), ProgramCsv({QStringLiteral("--method"), QStringLiteral("mse"),
                                            QStringLiteral("--select"), QStringLiteral("3")},
                                           paths_));
}

// A suite saved by the window and matched by nj-sdof-suite --suite gives the window's CSV
// bytes; the program's own --save-suite of the same suite is the window's file byte for byte.
TEST_F(SuiteWindowTest, SuiteFileOfTheWindowIsTheProgramsSuite) {
  window_->Table->item(3, 0)->setCheckState(Qt::Unchecked);
  window_->SetArtificial(6, true);
  window_->ComponentsBox->setCurrentIndex(1);  // H1 H2: six ticked make three sets
  window_->LiftBox->setChecked(true);
  Wait();
  ASSERT_NE(window_->Result(), nullptr) << window_->Note().toStdString();
  EXPECT_EQ(window_->Result()->members.size(), 3u);
  const QString suite = dir_.filePath(QStringLiteral("job.njsuite"));
  window_->SaveSuite(suite);
  const QString csv = dir_.filePath(QStringLiteral("from-suite.csv"));
  QProcess program;
  program.start(
      QStringLiteral(NJ_SUITE_PROGRAM),
      {QStringLiteral("match"), QStringLiteral("--suite"), suite, QStringLiteral("--csv"), csv});
  ASSERT_TRUE(program.waitForFinished(60000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_EQ(ReadFile(csv), window_->CsvText());
  // The artificial tick reached the program's real-share check.
  EXPECT_NE(program.readAllStandardOutput().indexOf("2 real, 1 artificial of 3"), -1);

  // The same suite given to the program on its command line and saved by it: the same file.
  QStringList ticked = paths_;
  ticked.removeAt(3);
  const QString saved = dir_.filePath(QStringLiteral("program.njsuite"));
  QStringList arguments{QStringLiteral("match"),        QStringLiteral("--target"),
                        QString::fromUtf8(kTarget),     QStringLiteral("--structure-periods"),
                        QStringLiteral("1,0.5"),        QStringLiteral("--lift"),
                        QStringLiteral("--components"), QStringLiteral("2"),
                        QStringLiteral("--artificial"), paths_[6],
                        QStringLiteral("--save-suite"), saved};
  program.start(QStringLiteral(NJ_SUITE_PROGRAM), arguments + ticked);
  ASSERT_TRUE(program.waitForFinished(60000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  // The window keeps the unticked record too; without it the files are the same bytes.
  SuiteFile mine = window_->CurrentSuiteFile();
  mine.records.erase(mine.records.begin() + 3);
  EXPECT_EQ(SuiteFileText(mine, saved.toStdString()), ReadFile(saved));
}

TEST_F(SuiteWindowTest, ScaledRecordsAreTheProgramsBytes) {
  const QString ours = dir_.filePath(QStringLiteral("ours"));
  const QString theirs = dir_.filePath(QStringLiteral("theirs"));
  window_->ExportScaled(ours);
  QProcess program;
  QStringList arguments{QStringLiteral("match"),
                        QStringLiteral("--target"),
                        QString::fromUtf8(kTarget),
                        QStringLiteral("--structure-periods"),
                        QStringLiteral("1.0,0.5"),
                        QStringLiteral("--write-scaled"),
                        theirs};
  program.start(QStringLiteral(NJ_SUITE_PROGRAM), arguments + paths_);
  ASSERT_TRUE(program.waitForFinished(60000));
  ASSERT_EQ(program.exitCode(), 0);
  const QStringList files = QDir(theirs).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 8);
  EXPECT_EQ(QDir(ours).entryList(QDir::Files, QDir::Name), files);
  for (const QString& file : files)
    EXPECT_EQ(ReadFile(QDir(ours).filePath(file)), ReadFile(QDir(theirs).filePath(file)))
        << file.toStdString();
}

// A suite file's scale (which no field holds) and a unit in mm/s² survive the window: opened,
// it matches as the program matches that file, and saved again it is the same file.
TEST_F(SuiteWindowTest, ASuiteFilesScaleAndUnitAreKept) {
  const QString saved = dir_.filePath(QStringLiteral("scaled.njsuite"));
  QProcess program;
  QStringList arguments{QStringLiteral("match"),
                        QStringLiteral("--target"),
                        QString::fromUtf8(kTarget),
                        QStringLiteral("--structure-periods"),
                        QStringLiteral("1,0.5"),
                        QStringLiteral("--scale"),
                        QStringLiteral("2"),
                        QStringLiteral("--units"),
                        QStringLiteral("mm/s2"),
                        QStringLiteral("--save-suite"),
                        saved};
  program.start(QStringLiteral(NJ_SUITE_PROGRAM), arguments + paths_);
  ASSERT_TRUE(program.waitForFinished(60000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QString csv = dir_.filePath(QStringLiteral("scaled.csv"));
  program.start(
      QStringLiteral(NJ_SUITE_PROGRAM),
      {QStringLiteral("match"), QStringLiteral("--suite"), saved, QStringLiteral("--csv"), csv});
  ASSERT_TRUE(program.waitForFinished(60000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

  SuiteWindow other;
  other.SetStore(std::make_shared<QSettings>(dir_.filePath(QStringLiteral("store.ini")),
                                             QSettings::IniFormat));
  EXPECT_TRUE(other.OpenSuite(saved).empty());
  other.WaitForFinished();
  QApplication::processEvents();
  ASSERT_NE(other.Result(), nullptr) << other.Note().toStdString();
  EXPECT_EQ(other.CsvText(), ReadFile(csv));
  EXPECT_NE(other.CsvText(), window_->CsvText());  // the scale changed the PGAs
  EXPECT_EQ(other.UnitBox->currentText(), QStringLiteral("mm/s²"));
  EXPECT_EQ(other.Table->item(0, 1)->text(), QStringLiteral("g*2"));  // as the CSV says
  EXPECT_TRUE(other.Note().startsWith(QString::fromUtf8("记录比例 Records scaled ×2")))
      << other.Note().toStdString();
  EXPECT_EQ(SuiteFileText(other.CurrentSuiteFile(), saved.toStdString()), ReadFile(saved));
}

#endif

// Saved and opened again in another window: the same target, options, records, ticks and
// origins, so the same CSV; a record that moved is named and the others kept; a file that is
// not a suite file is refused and changes nothing.
TEST_F(SuiteWindowTest, SuiteSavedAndOpenedAgain) {
  window_->Table->item(1, 0)->setCheckState(Qt::Unchecked);
  window_->SetArtificial(4, true);
  window_->MethodBox->setCurrentIndex(3);  // mse
  window_->SetReportFields({"项目 P", "工程师 E", "2027-01-01"});
  Wait();
  const QString suite = dir_.filePath(QStringLiteral("again.njsuite"));
  window_->SaveSuite(suite);
  const std::string csv = window_->CsvText();
  ASSERT_FALSE(csv.empty());

  SuiteWindow other;
  other.SetStore(std::make_shared<QSettings>(dir_.filePath(QStringLiteral("store.ini")),
                                             QSettings::IniFormat));
  EXPECT_TRUE(other.OpenSuite(suite).empty());
  other.WaitForFinished();
  QApplication::processEvents();
  ASSERT_NE(other.Result(), nullptr) << other.Note().toStdString();
  EXPECT_EQ(other.CsvText(), csv);
  EXPECT_EQ(other.MethodBox->currentIndex(), 3);
  EXPECT_EQ(other.Table->item(1, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(other.Table->item(4, other.Table->columnCount() - 1)->checkState(), Qt::Checked);
  EXPECT_EQ(other.ReportFields().engineer, "工程师 E");
  EXPECT_EQ(other.RecentSuites().value(0), QFileInfo(suite).absoluteFilePath());
  EXPECT_EQ(SuiteFileText(other.CurrentSuiteFile(), suite.toStdString()), ReadFile(suite));

  ASSERT_TRUE(QFile::remove(paths_[0]));
  const std::vector<std::string> missing = other.OpenSuite(suite);
  EXPECT_EQ(missing, std::vector<std::string>{paths_[0].toStdString()});
  EXPECT_EQ(other.Entries().size(), 6u);

  const QString bad = dir_.filePath(QStringLiteral("bad.njsuite"));
  WriteWholeFile(bad.toStdString(), "{\"format\": \"nj-sdof suite\", \"version\": 9}");
  EXPECT_ERROR_MESSAGE(other.OpenSuite(bad), "Suite file \"" + bad.toStdString() +
                                                 "\" is of version 9; this program reads "
                                                 "version 1 and earlier");
  EXPECT_EQ(other.Entries().size(), 6u);
}

// The target dialog opens on the window's target (here one a suite file or the other window
// could have given), not on its own defaults.
TEST_F(SuiteWindowTest, TheTargetDialogOpensOnTheWindowsTarget) {
  window_->SetTarget(std::make_shared<const TargetSpectrum>(
      TargetSpectrum::Parse("asce7,tl=12,sd1=0.45,sds=1.25")));
  std::string shown;
  QTimer::singleShot(0, window_.get(), [&] {
    auto* dialog = window_->findChild<TargetDialog*>();
    ASSERT_NE(dialog, nullptr);
    shown = dialog->TargetText().toStdString();
    dialog->reject();
  });
  window_->TargetButton->click();
  EXPECT_EQ(shown, "asce7,sds=1.25,sd1=0.45,tl=12");
  EXPECT_EQ(window_->Target()->Text(), "asce7,tl=12,sd1=0.45,sds=1.25");  // cancelled: kept
}

// An empty chart keeps the height it has with curves.
TEST_F(SuiteWindowTest, EmptyChartKeepsItsHeight) {
  window_->resize(1100, 780);
  window_->show();
  Wait();
  const int drawn = window_->Plot->height();
  ASSERT_GT(drawn, 0);
  for (int row = 0; row < 7; ++row) window_->Table->item(row, 0)->setCheckState(Qt::Unchecked);
  Wait();
  EXPECT_EQ(window_->Result(), nullptr);
  EXPECT_EQ(window_->Plot->height(), drawn);
}

// A suite file dropped on the window opens it; the checks' rule column has room for a rule on a
// line or two at the window's usual width.
TEST_F(SuiteWindowTest, DroppedSuiteFileOpensAndRulesHaveRoom) {
  window_->resize(1100, 780);
  window_->show();
  Wait();
  const int font = window_->ChecksTable->fontMetrics().height();
  for (int r = 0; r < window_->ChecksTable->rowCount(); ++r)
    EXPECT_LE(window_->ChecksTable->rowHeight(r), 2 * font + 12) << r;
  EXPECT_GE(window_->ChecksTable->columnWidth(0), 300);

  window_->Table->item(0, 0)->setCheckState(Qt::Unchecked);
  Wait();
  const QString suite = dir_.filePath(QStringLiteral("dropped.njsuite"));
  window_->SaveSuite(suite);
  SuiteWindow other;
  other.SetStore(std::make_shared<QSettings>(dir_.filePath(QStringLiteral("other.ini")),
                                             QSettings::IniFormat));
  other.show();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(suite)});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&other, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&other, &drop);
  other.WaitForFinished();
  QApplication::processEvents();
  ASSERT_EQ(other.Entries().size(), 7u);
  EXPECT_FALSE(other.Entries()[0].ticked);
  EXPECT_EQ(other.CsvText(), window_->CsvText());
}

// The report dialog starts from the fields given and today's date; what is typed is what the
// report and the suite file get.
TEST(SuiteReportDialogTest, FieldsAndToday) {
  SuiteReportDialog dialog({"塔楼 Tower", "王工", ""});
  EXPECT_EQ(dialog.ProjectEdit->text().toStdString(), "塔楼 Tower");
  EXPECT_EQ(dialog.DateEdit->text(), QDate::currentDate().toString(Qt::ISODate));
  dialog.EngineerEdit->setText(QStringLiteral("  李工  "));
  const SuiteReportFields fields = dialog.Fields();
  EXPECT_EQ(fields.engineer, "李工");
  EXPECT_EQ(fields.project, "塔楼 Tower");
}

// Scaled records go to a folder made for them, and the count of files is said.
TEST_F(SuiteWindowTest, ScaledRecordsMakeTheirFolder) {
  const QString folder = dir_.filePath(QStringLiteral("new/deeper"));
  EXPECT_EQ(window_->ExportScaled(folder), 7);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 8);  // and index.csv
  // In PKPM's format: "N dt" first, as nj-sdof-suite --scaled-format pkpm writes it.
  const QString pkpm = dir_.filePath(QStringLiteral("pkpm"));
  EXPECT_EQ(window_->ExportScaled(pkpm, ScaledRecordFiles{RecordFileFormat::kPkpm, {}}), 7);
  EXPECT_EQ(ReadFile(QDir(pkpm).filePath(QStringLiteral("R1_scaled.x"))).substr(0, 10),
            "2500 0.01\n");
}

// Two records of one file name are told apart by their folders; a curve keeps its colour when
// another record leaves the suite.
TEST_F(SuiteWindowTest, NamesAndColours) {
  EXPECT_EQ(DisplayNames({"/a/x/R1.AT2", "/a/y/R1.AT2", "/a/y/R2.AT2", "/a/y/R2.AT2"}),
            (std::vector<QString>{"x/R1.AT2", "y/R1.AT2", "R2.AT2", "R2.AT2"}));
  EXPECT_EQ(DisplayNames({"/a/x/R1.AT2", "/b/x/R1.AT2"}),
            (std::vector<QString>{"/a/x/R1.AT2", "/b/x/R1.AT2"}));
  ASSERT_GE(window_->Plot->MemberGraphs().size(), 7u);
  const QColor fifth = window_->Plot->MemberGraphs()[4]->pen().color();
  EXPECT_EQ(fifth, SuitePlot::MemberColor(4));
  window_->Table->item(0, 0)->setCheckState(Qt::Unchecked);
  Wait();
  ASSERT_EQ(window_->Plot->MemberGraphs().size(), 6u);
  EXPECT_EQ(window_->Plot->MemberGraphs()[3]->pen().color(), fifth);
  // Seven distinct colours.
  std::set<QRgb> colours;
  for (std::size_t k = 0; k < 7; ++k) colours.insert(SuitePlot::MemberColor(k).rgb());
  EXPECT_EQ(colours.size(), 7u);
}

// The report for the calculation book: numbered pages holding the project's fields, the code
// and the target in its words, the table's texts, the checks and the command line.
TEST_F(SuiteWindowTest, ReportPagesHoldTheTableTheChecksAndTheFields) {
  const QString path = dir_.filePath(QStringLiteral("report.pdf"));
  window_->SetReportFields({"某住宅楼 Tower 3", "李工 Li", "2027-01-01"});
  window_->ExportReport(path);
  const std::string bytes = ReadFile(path);
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  const PdfText pdf = ExtractPdfText(bytes);
  ASSERT_GE(pdf.pages, 1);
  for (int p = 1; p <= pdf.pages; ++p) {
    const std::string number = "Page " + std::to_string(p) + " of " + std::to_string(pdf.pages);
    EXPECT_NE(pdf.text.find(number), std::string::npos) << number;
  }
  for (const char* text :
       {"某住宅楼 Tower 3", "李工 Li", "2027-01-01", "GB 50011-2010 (2016 年版)",
        "8度 (0.20g) 多遇地震, II 类场地, 第一组, αmax 0.16, Tg 0.35 s, time-history PGA 70",
        "nj-sdof-suite match --target gb50011,intensity=8,level=frequent,site=II,group=1",
        " checks failed"})
    EXPECT_NE(pdf.text.find(text), std::string::npos) << text;
  // The table's texts as drawn: each record's name and its factor as the table shows it.
  for (int row = 0; row < window_->Table->rowCount(); ++row)
    for (int c : {0, kFactorColumn, kFactorColumn + 1}) {
      const std::string cell = window_->Table->item(row, c)->text().toStdString();
      EXPECT_NE(pdf.text.find(cell), std::string::npos) << cell;
    }
  EXPECT_NE(pdf.text.find("gb50011,intensity=8"), std::string::npos);
  // Each check's numbers and verdict; a cell wrapped onto lines reads with a space or nothing
  // where it was broken.
  std::string spaced = pdf.text, joined;
  std::replace(spaced.begin(), spaced.end(), '\n', ' ');
  std::remove_copy(pdf.text.begin(), pdf.text.end(), std::back_inserter(joined), '\n');
  for (int r = 0; r < window_->ChecksTable->rowCount(); ++r)
    for (int c : {1, 2}) {
      const std::string cell = window_->ChecksTable->item(r, c)->text().toStdString();
      EXPECT_TRUE(spaced.find(cell) != std::string::npos || joined.find(cell) != std::string::npos)
          << cell;
    }
}

}  // namespace
}  // namespace nj
