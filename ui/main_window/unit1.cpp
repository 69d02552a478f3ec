// Unit1: the main window's controls, their starting texts and tab order, and the handlers.
// Positions and sizes are in pixels of the client area (or of the parent group box / panel).
#include "ui/main_window/unit1.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPalette>
#include <QShortcut>
#include <exception>
#include <limits>
#include <string_view>

#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/float_text.h"
#include "platform/format_settings.h"
#include "presentation/response_report.h"
#include "presentation/suite_inputs.h"
#include "presentation/text_export.h"
#include "presentation/working_unit.h"
#include "qtfont/qt_font_backend.h"
#include "ui/main_window/series_selector.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/guarded.h"

namespace nj {

TForm1* Form1 = nullptr;

namespace {

constexpr int kStatusBarHeight = 19;

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, int width, int height) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setGeometry(left, top, width, height);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, std::string_view text, int left, int top) {
  auto* edit =
      new QLineEdit(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), parent);
  edit->setGeometry(left, top, 112, 22);
  edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // No length limit: QLineEdit would otherwise cut a typed or pasted text at 32767 characters.
  edit->setMaxLength(std::numeric_limits<int>::max());
  return edit;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* title, int left, int top, int width,
                        int height) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setGeometry(left, top, width, height);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* text, int left, int top) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setGeometry(left, top, 75, 25);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

// The window's font: Arial with a character height of 11 pixels.
QFont WindowFont() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// The memo's font: the fixed-pitch Courier New, 11 pixels, so the report's columns line up.
QFont MemoFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(11);
  return font;
}

// The status bar keeps the system's own font rather than the window's; the family and size are
// set explicitly so that the window's font is not inherited.
QFont SystemFont() {
  const QFont system = QApplication::font();
  QFont font(system);
  font.setFamilies(system.families().isEmpty() ? QStringList{system.family()} : system.families());
  if (system.pixelSize() > 0) {
    font.setPixelSize(system.pixelSize());
  } else {
    font.setPointSizeF(system.pointSizeF());
  }
  return font;
}

}  // namespace

TForm1::TForm1(AnalysisState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setWindowTitle(QString::fromUtf8("Nigam-Jennings Method 精确解方法（SDOF Elastic Vibration）"));
  setFont(WindowFont());
  QPalette colors = palette();
  colors.setColor(QPalette::Window, colors.color(QPalette::Button));
  setPalette(colors);
  setAutoFillBackground(true);
  CreateControls();
  resize(kClientWidth, kClientHeight);
  // Ctrl+R opens the follower (the spectrum window); a shortcut adds no control and changes no
  // tab order.
  auto* spectrum_shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
  spectrum_shortcut->setContext(Qt::WindowShortcut);
  connect(spectrum_shortcut, &QShortcut::activated, this, [this] { OpenFollower(); });
  // The follower follows the fields it is computed from; while an import runs, the
  // fields it sets (dt, factor) go with its record, once (PublishRecord, HandTextsOn).
  for (QLineEdit* edit : {Edit2, Edit3, Edit9})
    connect(edit, &QLineEdit::textChanged, this, [this] {
      if (pending_record_.isEmpty()) HandTextsOn();
    });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (follower_) follower_->SetMarkerText(text.toStdString());
  });
  FormCreate();
}

TForm1::~TForm1() {
  follower_.reset();
  FormDestroy();
}

// The controls in the order they are made, which is also Qt's focus chain before the tab order.
void TForm1::CreateControls() {
  CreateSdofGroup();
  CreateRecordGroup();
  CreateResultGroup();
  Label5 = MakeLabel(this, "说明： 基于 Nigam-Jennings 方法", 8, 415, 169, 14);
  Label12 = MakeLabel(this, "显示内容", 261, 19, 48, 14);
  CreateSelector();
  CreateChart();
  CreateChartMenu();
  setAcceptDrops(true);
  CreateReportAndButtons();
  CreateStatusBar();
  SetTabOrder();
}

void TForm1::CreateSdofGroup() {
  GroupBox1 = MakeGroupBox(this, "单自由度体系参数", 8, 8, 241, 137);
  Label1 = MakeLabel(GroupBox1, "结构周期T(sec)", 16, 32, 80, 14);
  Edit1 = MakeEdit(GroupBox1, StartingText(Field::Edit1), 111, 27);
  Label2 = MakeLabel(GroupBox1, "时间间隔 dt(sec)", 16, 56, 86, 14);
  Edit2 = MakeEdit(GroupBox1, StartingText(Field::Edit2), 111, 51);
  Label3 = MakeLabel(GroupBox1, "阻尼比 Damping", 16, 80, 80, 14);
  Edit3 = MakeEdit(GroupBox1, StartingText(Field::Edit3), 111, 75);
  Label10 = MakeLabel(GroupBox1, "地震波放大系数", 16, 108, 84, 14);
  Edit9 = MakeEdit(GroupBox1, StartingText(Field::Edit9), 111, 103);
}

void TForm1::CreateRecordGroup() {
  GroupBox2 = MakeGroupBox(this, "地震波参数", 8, 151, 241, 142);
  Label4 = MakeLabel(GroupBox2, "总时间步数 Nstep", 16, 32, 91, 14);
  Edit4 = MakeEdit(GroupBox2, "", 111, 27);
  Label11 = MakeLabel(GroupBox2, "地震波持时(sec)", 16, 59, 86, 14);
  Edit10 = MakeEdit(GroupBox2, "", 111, 54);
  Label8 = MakeLabel(GroupBox2, "最大正值 MAX", 16, 87, 74, 14);
  Edit8 = MakeEdit(GroupBox2, "", 111, 82);
  Label7 = MakeLabel(GroupBox2, "最大负值 MIN", 16, 111, 68, 14);
  Edit7 = MakeEdit(GroupBox2, "", 111, 106);
}

void TForm1::CreateResultGroup() {
  GroupBox3 = MakeGroupBox(this, "计算结果摘要", 8, 299, 241, 110);
  Label6 = MakeLabel(GroupBox3, "位移峰值 ", 16, 32, 51, 14);
  Edit5 = MakeEdit(GroupBox3, "", 111, 27);
  Label14 = MakeLabel(GroupBox3, "速度峰值", 15, 58, 48, 14);
  Edit11 = MakeEdit(GroupBox3, "", 111, 53);
  Label9 = MakeLabel(GroupBox3, "加速度峰值", 16, 82, 60, 14);
  Edit6 = MakeEdit(GroupBox3, "", 111, 79);
}

void TForm1::CreateSelector() {
  ComboBox1 = new SeriesSelector(this);
  ComboBox1->setEditable(false);
  ComboBox1->setGeometry(320, 11, 137, 22);
  ComboBox1->setMaxVisibleItems(8);
  for (const char* item : {"地震波加速度时程", "位移响应时程", "速度响应时程", "加速度响应时程"})
    ComboBox1->addItem(QString::fromUtf8(item));
  ComboBox1->setCurrentIndex(0);
  // activated is raised by the user's choice only, never by setCurrentIndex.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
}

void TForm1::CreateChart() {
  Panel1 = new QFrame(this);
  // One pixel of sunken frame around the chart on every side.
  Panel1->setGeometry(261, 38, kChartWidth + 2, kChartHeight + 2);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(1);
  Panel1->setFocusPolicy(Qt::NoFocus);
  chart_font_ = std::make_unique<QtFontBackend>();
  picture_ = std::make_unique<ChartPicture>(*chart_font_);
  Image1 = new PictureArea(*picture_, Panel1);
  Image1->setGeometry(1, 1, kChartWidth, kChartHeight);
  // The chart takes focus from a click only (it stays out of the tab order), so that the menu
  // key can open its context menu.
  Image1->setFocusPolicy(Qt::ClickFocus);
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
}

void TForm1::CreateChartMenu() {
  chart_menu_ = new QMenu(this);
  OpenRecordAction = chart_menu_->addAction(QString::fromUtf8("打开地震波文件 Open record…"));
  connect(OpenRecordAction, &QAction::triggered, this, [this] { OpenRecordClick(); });
  // "\t" puts the shortcut at the entry's right edge; the shortcut itself is the window's.
  SpectrumAction = chart_menu_->addAction(QString::fromUtf8("反应谱 Response spectrum…\tCtrl+R"));
  connect(SpectrumAction, &QAction::triggered, this, [this] { OpenFollower(); });
  // Until the owner hands over a factory (SetFollowerFactory) there is nothing to open.
  SpectrumAction->setEnabled(false);
  SaveChartPngAction = chart_menu_->addAction(QString::fromUtf8("保存图片 Save chart as PNG…"));
  connect(SaveChartPngAction, &QAction::triggered, this, [this] { SaveChartPngClick(); });
  CopyChartAction = chart_menu_->addAction(QString::fromUtf8("复制图片 Copy chart"));
  connect(CopyChartAction, &QAction::triggered, this, [this] { CopyChartClick(); });
  // The picture's entries need a picture: none before the first chart is drawn.
  connect(chart_menu_, &QMenu::aboutToShow, this, [this] {
    SaveChartPngAction->setEnabled(picture_->Exists());
    CopyChartAction->setEnabled(picture_->Exists());
  });
  connect(Image1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { chart_menu_->popup(Image1->mapToGlobal(at)); });
}

void TForm1::CreateReportAndButtons() {
  Button5 = MakeButton(this, "导出图片", 718, 345);
  Label13 = MakeLabel(this, "显示报告", 262, 356, 48, 14);
  Memo1 = new ReportView(this);
  Memo1->setGeometry(262, 376, 531, 217);
  Memo1->setFont(MemoFont());
  Button2 = MakeButton(this, "导入地震波", 557, 599);
  Button1 = MakeButton(this, "分析计算", 638, 599);
  Button4 = MakeButton(this, "导出文本", 719, 599);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

void TForm1::CreateStatusBar() {
  StatusBar1 = new StatusBar({{QStringLiteral("Website"), 100},
                              {QStringLiteral("nj-sdof.example"), 100},
                              {QString::fromUtf8("结构动力学 by Kelvane"), 50}},
                             this);
  StatusBar1->setFont(SystemFont());
  StatusBar1->setGeometry(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);
}

void TForm1::SetTabOrder() {
  // Tab visits the window's controls in this order, GroupBox2 as Edit4, Edit7, Edit8, Edit10.
  QWidget* const tab_order[] = {Memo1,   Button1, Button2, Edit1, Edit2,  Edit3,
                                Edit9,   Edit4,   Edit7,   Edit8, Edit10, ComboBox1,
                                Button4, Button5, Edit5,   Edit6, Edit11};
  for (std::size_t i = 0; i + 1 < std::size(tab_order); ++i)
    setTabOrder(tab_order[i], tab_order[i + 1]);
  // The window opens with the first control of that order focused, not with the first focusable
  // widget that happens to come earlier in Qt's focus chain.
  tab_order[0]->setFocus(Qt::OtherFocusReason);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the status bar follows the window: along the bottom edge over the full width.
  StatusBar1->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) LoadFormatSettingsFromEnvironment();
}

void TForm1::FormCreate() { ReportLines = std::make_unique<LineList>(); }

void TForm1::FormDestroy() {
  Memo1->Clear();
  ReportLines.reset();
}

QLineEdit* TForm1::EditFor(Field field) const {
  switch (field) {
    case Field::Edit1:
      return Edit1;
    case Field::Edit2:
      return Edit2;
    case Field::Edit3:
      return Edit3;
    case Field::Edit9:
      return Edit9;
    case Field::Edit4:
      return Edit4;
    case Field::Edit10:
      return Edit10;
    case Field::Edit8:
      return Edit8;
    case Field::Edit7:
      return Edit7;
    case Field::Edit5:
      return Edit5;
    case Field::Edit11:
      return Edit11;
    case Field::Edit6:
      return Edit6;
  }
  return nullptr;
}

std::string TForm1::FieldText(Field field) { return EditFor(field)->text().toStdString(); }

void TForm1::SetFieldText(Field field, const std::string& text) {
  EditFor(field)->setText(QString::fromStdString(text));
}

void TForm1::ClearMemo() { Memo1->Clear(); }

void TForm1::SelectFirstSeries() {
  ComboBox1->setCurrentIndex(0);
  // The import selects the first series once the whole record is in the state.
  if (!pending_record_.isEmpty()) {
    current_record_ = pending_record_;
    // Handed on at once: the follower (the spectrum) works while the chart is drawn.
    TakeRecord();
    PublishRecord();
  }
}

void TForm1::DRAW_IMAGE(std::int32_t KI) {
  // The picture is shown again also when the drawing fails part way: the background and frame
  // drawn before the failure replace the previous chart.
  struct RepaintAtEnd {
    QWidget* area;
    ~RepaintAtEnd() { area->update(); }
  } repaint{Image1};
  nj::DRAW_IMAGE(*picture_, Image1->width(), Image1->height(), state_, KI);
}

void TForm1::print_report() {
  Memo1->Clear();
  BuildReport(state_, *ReportLines);
  Memo1->Show(ReportLines.get());
}

template <typename Command>
void TForm1::Guarded(Command&& command) {
  nj::Guarded(this, std::forward<Command>(command), "Unknown error.");
}

void TForm1::Button2Click() {
  pending_record_ = QString::fromUtf8(kRecordFileName);
  auto values = std::make_shared<std::vector<long double>>();
  pending_unscaled_ = values;
  pending_summary_ = std::make_unique<RecordSummary>();
  pending_summary_->path = kRecordFileName;
  pending_summary_->import_button = true;
  Guarded([&] { RunImportCommand(state_, *this, kRecordFileName, values.get()); });
  pending_record_.clear();
  pending_unscaled_.reset();
  pending_summary_.reset();
  HandTextsOn();  // what a failed import changed
}

void TForm1::OpenRecord(const QString& path) {
  std::shared_ptr<const Record> record;
  Guarded([&] { record = std::make_shared<const Record>(ReadInputRecord(path.toStdString())); });
  if (record) OpenRecordInMemory(record, path);
}

void TForm1::OpenRecordInMemory(std::shared_ptr<const Record> record, const QString& path) {
  pending_record_ = path;
  Guarded([&] {
    // The samples stay with the record; the follower shares them.
    pending_unscaled_ = std::shared_ptr<const std::vector<long double>>(record, &record->samples);
    pending_summary_ = std::make_unique<RecordSummary>(SummaryOf(*record, path.toStdString()));
    pending_full_record_ = record;
    if (working_unit_) {
      if (const auto factor = ConversionFactor(record->unit, *working_unit_))
        SetFieldText(Field::Edit9, ShortestFloatText(*factor));
    }
    ImportOpenedRecord(state_, *this, *record);
  });
  pending_record_.clear();
  pending_unscaled_.reset();
  pending_summary_.reset();
  pending_full_record_.reset();
  HandTextsOn();  // what a failed import changed
}

std::shared_ptr<const Record> TForm1::ShownRecord() const {
  if (full_record_ || !record_) return full_record_;
  // GM1.TXT through the import button: its values, nothing stated.
  auto record = std::make_shared<Record>();
  record->samples = *record_->unscaled;
  record->format = "Plain text";
  return record;
}

void TForm1::OpenArgumentRecord(const QStringList& arguments) {
  if (arguments.size() > 1) OpenRecord(arguments.at(1));
}

void TForm1::OpenRecordClick() {
  Guarded([this] {
    const QString path = RunOpenDialog(this, RecordOpenFilters());
    if (!path.isEmpty()) OpenRecord(path);
  });
}

namespace {

// The one local file of a drag, or an empty string.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  OpenRecord(path);
}

void TForm1::TakeRecord() {
  const AnalysisState& state = state_;
  auto record = std::make_unique<SpectrumRecord>();
  record->path = pending_record_.toStdString();
  record->unit = pending_summary_ ? pending_summary_->unit : AccelerationUnit::kUnknown;
  record->import_scale = state.ScaleFactor;
  // Complete: the import has read every value before it selects the first series.
  record->unscaled = pending_unscaled_;
  record->samples = std::make_shared<const std::vector<double>>(state.GM.Data() + 1,
                                                                state.GM.Data() + 1 + state.Nstep);
  fresh_record_ = std::move(record);
  fresh_full_record_ = pending_full_record_;
  if (pending_summary_) fresh_summary_ = std::make_unique<RecordSummary>(*pending_summary_);
}

void TForm1::PublishRecord() {
  if (!fresh_record_) return;
  record_ = std::move(fresh_record_);
  summary_ = std::move(fresh_summary_);
  full_record_ = std::move(fresh_full_record_);
  // What the record's owners set in the fields on seeing it (a dt given before) goes with it.
  emit RecordShown();
  if (follower_) follower_->SetRecord(*record_, FollowerTexts());
}

void TForm1::HandTextsOn() {
  if (follower_) follower_->SetAnalysisTexts(FollowerTexts());
}

QImage TForm1::ChartImage() const {
  if (!picture_->Exists()) return QImage();
  // The pixels are 0x00RRGGBB; RGB32 ignores the top byte. copy() detaches from our buffer.
  return QImage(reinterpret_cast<const uchar*>(picture_->Pixels()), picture_->Width(),
                picture_->Height(), picture_->Width() * 4, QImage::Format_RGB32)
      .copy();
}

void TForm1::SaveChartPngClick() {
  Guarded([this] {
    const QImage image = ChartImage();
    if (image.isNull()) return;
    const QString path = RunSaveDialog(this, ChartPngSaveDialog());
    if (path.isEmpty()) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Error("The chart could not be encoded as PNG");
    WriteWholeFile(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
  });
}

void TForm1::CopyChartClick() {
  const QImage image = ChartImage();
  if (!image.isNull()) QApplication::clipboard()->setImage(image);
}

void TForm1::SetFollowerFactory(RecordFollowerFactory factory) {
  follower_factory_ = std::move(factory);
  SpectrumAction->setEnabled(static_cast<bool>(follower_factory_));
}

void TForm1::OpenFollower() {
  if (!follower_) {
    if (!follower_factory_) return;
    follower_ = follower_factory_(FollowerTexts(), Edit1->text().toStdString());
    if (!follower_) return;
    if (record_) follower_->SetRecord(*record_);
  }
  follower_->ShowRaised();
}

AnalysisTexts TForm1::FollowerTexts() const {
  return {Edit2->text().toStdString(), Edit3->text().toStdString(), Edit9->text().toStdString()};
}

void TForm1::Button1Click() {
  Guarded([this] { RunAnalysisCommand(state_, *this); });
}

void TForm1::Button4Click() {
  Guarded([this] {
    const QString path = RunSaveDialog(this, TextSaveDialog());
    if (!path.isEmpty()) ExportReport(*ReportLines, path.toStdString());
  });
}

void TForm1::Button5Click() {
  Guarded([this] {
    const QString path = RunSaveDialog(this, PictureSaveDialog());
    if (!path.isEmpty()) SavePicture(*picture_, path.toStdString());
  });
}

void TForm1::ComboBox1Change() {
  Guarded([this] { DRAW_IMAGE(ComboBox1->currentIndex() + 1); });
}

}  // namespace nj
