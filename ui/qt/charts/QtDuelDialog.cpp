/*
 * Lets the user duel picked candidates against a baseline and follow the run. StartDuel gets a
 * session from Setup.Start and starts Ticker, whose ticks make Poll read the session's progress.
 * Once that is finished, Poll stops the timer, passes the result to ShowResult or the error to the
 * status line, drops the session and unlocks the controls. A non-null Session is what marks a duel
 * as running, so StartDuel, CancelDuel and Poll test it first.
 */
#include "ui/qt/charts/QtDuelDialog.h"

#include "ui/qt/base/QtText.h"
#include "ui/qt/charts/QtChartDrawing.h"

#include <QChartView>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The display can lag the session by about this long, as it is refreshed only on a tick.
constexpr int PollMilliseconds = 150;

// The verdict lines carry ×, – and ±.
QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtDuelDialog::QtDuelDialog(const DuelDialogSetup& setup, QWidget* parent)
    : QDialog(parent), Setup(setup), Others(new QListWidget(this)), Seconds(new QDoubleSpinBox(this)),
      StartButton(new QPushButton(QStringLiteral("&Start"), this)),
      CancelButton(new QPushButton(QStringLiteral("Cancel"), this)), Bar(new QProgressBar(this)),
      Status(new QLabel(this)), Table(new QTableWidget(this)), Forest(new QChartView(this)),
      Verdicts(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Duel against %1").arg(ToQt(setup.Baseline)));
    auto* layout = new QVBoxLayout(this);
    // The label shows rich text, so the name is escaped; a < or & in it would otherwise be read as
    // markup.
    layout->addWidget(new QLabel(QStringLiteral("Baseline: <b>%1</b> (the selected candidate). Pick the candidates "
                                                "that it duels with:")
                                     .arg(ToQt(setup.Baseline).toHtmlEscaped()),
                                 this));
    // Rows are added in the order of Setup.Others, and StartDuel uses the row number as an index
    // into that list, so the widget must not be sorted or filtered.
    for (const std::string& name : setup.Others) {
        auto* item = new QListWidgetItem(ToQt(name), Others);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    Others->setMaximumHeight(150);
    layout->addWidget(Others);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("At most"), this));
    Seconds->setRange(1, 3600);
    Seconds->setDecimals(0);
    Seconds->setValue(60);
    Seconds->setSuffix(QStringLiteral(" s"));
    controls->addWidget(Seconds);
    controls->addWidget(StartButton);
    controls->addWidget(Bar, 1);
    controls->addWidget(CancelButton);
    layout->addLayout(controls);
    Status->setText(QStringLiteral("Rounds go on until every interval is within ±0.5 % or the time is up."));
    layout->addWidget(Status);

    Table->setColumnCount(static_cast<int>(DuelTableColumns.size()));
    QStringList headers;
    for (const std::string& column : DuelTableColumns)
        headers << ToQt(column);
    Table->setHorizontalHeaderLabels(headers);
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Forest->setRenderHint(QPainter::Antialiasing);
    Forest->setChart(DrawChart(ChartModel{}, ChartPage::Forest));
    Forest->setMinimumSize(640, 360);
    auto* results = new QSplitter(Qt::Vertical, this);
    results->addWidget(Table);
    results->addWidget(Forest);
    results->setStretchFactor(1, 2);
    layout->addWidget(results, 1);
    Verdicts->setReadOnly(true);
    Verdicts->setMaximumHeight(90);
    layout->addWidget(Verdicts);

    // The bar counts thousandths of the duel: a Fraction of 0.25 becomes 250 in Poll.
    Bar->setRange(0, 1000);
    Bar->setValue(0);
    connect(StartButton, &QPushButton::clicked, this, [this] { StartDuel(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelDuel(); });
    connect(&Ticker, &QTimer::timeout, this, [this] { Poll(); });
    resize(900, 820);
}

// Members are destroyed in reverse order of declaration, so Ticker goes before Session and no tick
// can reach a session that is already gone.
QtDuelDialog::~QtDuelDialog() = default;

// Only adds ticks: rows ticked earlier stay ticked, and a name without a row is ignored.
void QtDuelDialog::Pick(const std::vector<std::string>& names)
{
    for (int row = 0; row < Others->count(); ++row) {
        QListWidgetItem* item = Others->item(row);
        for (const std::string& name : names)
            if (item->text() == ToQt(name))
                item->setCheckState(Qt::Checked);
    }
}

void QtDuelDialog::StartDuel()
{
    if (Session)
        return;
    std::vector<std::string> picked;
    // The names come from Setup and not from the items' text, so the session gets them exactly as
    // they were given, without a trip through QString.
    for (int row = 0; row < Others->count(); ++row)
        if (Others->item(row)->checkState() == Qt::Checked)
            picked.push_back(Setup.Others[static_cast<std::size_t>(row)]);
    if (picked.empty()) {
        Status->setText(QStringLiteral("Pick at least one candidate to duel with the baseline."));
        return;
    }
    Session = Setup.Start(picked, Seconds->value());
    CancelAsked = false;
    // The choices are locked while the duel runs, and Poll unlocks them. Cancel stays enabled, as
    // it is the way to end the run.
    StartButton->setEnabled(false);
    Others->setEnabled(false);
    Seconds->setEnabled(false);
    Bar->setValue(0);
    Status->setText(QStringLiteral("Validating and sizing the slices..."));
    Ticker.start(PollMilliseconds);
}

void QtDuelDialog::CancelDuel()
{
    if (Session) {
        // The session is kept here, because Poll still has to fetch its result or error. A second
        // click before that asks for the cancel again and does not close the dialog; once Poll has
        // dropped the session, a click closes it.
        CancelAsked = true;
        Session->Cancel();
        Status->setText(QStringLiteral("Cancelling after the round in flight..."));
        return;
    }
    reject();
}

void QtDuelDialog::Poll()
{
    if (!Session)
        return;
    const DuelDialogProgress progress = Session->Progress();
    Bar->setValue(static_cast<int>(progress.Fraction * 1000));
    // A half-width of 0 or less counts as unknown. Otherwise two decimals are shown, so 1.234
    // reads ±1.23 %.
    QString widest = progress.WidestHalfWidthPercent > 0
                         ? QStringLiteral("±%1 %").arg(progress.WidestHalfWidthPercent, 0, 'f', 2)
                         : QStringLiteral("not yet known");
    Status->setText(QStringLiteral("%1 rounds done, %2 dropped; the widest interval so far %3")
                        .arg(progress.Rounds)
                        .arg(progress.Dropped)
                        .arg(widest));
    if (!progress.Finished)
        return;
    Ticker.stop();
    if (progress.Error.empty())
        ShowResult(Session->Result());
    else
        Status->setText((CancelAsked ? QStringLiteral("The duel was cancelled with no result: %1")
                                     : QStringLiteral("The duel could not run: %1"))
                            .arg(FromUtf8(progress.Error)));
    // Dropped only after the result has been read from it. From here Running() is false, Start
    // works again and Cancel closes the dialog.
    Session.reset();
    StartButton->setEnabled(true);
    Others->setEnabled(true);
    Seconds->setEnabled(true);
}

void QtDuelDialog::ShowResult(const DuelDialogResult& result)
{
    // The table is reused by later duels: surplus rows are dropped here, and setItem deletes the
    // item that it replaces.
    Table->setRowCount(static_cast<int>(result.Rows.size()));
    for (std::size_t row = 0; row < result.Rows.size(); ++row)
        for (std::size_t column = 0; column < result.Rows[row].size(); ++column)
            Table->setItem(static_cast<int>(row), static_cast<int>(column),
                           new QTableWidgetItem(ToQt(result.Rows[row][column])));
    Table->resizeColumnsToContents();
    // setChart leaves the former chart to the caller, so it is remembered here and deleted once
    // the view has let go of it.
    QChart* old = Forest->chart();
    Forest->setChart(DrawChart(result.Forest, ChartPage::Forest));
    delete old;
    // Room for every row's name beside its interval.
    const int rows = static_cast<int>(result.Forest.Forest.Rows.size());
    // 24 pixels a row plus 140 for the rest, kept between 360 and 900: 5 rows need 260 and get
    // 360, 20 rows get 620, and 40 rows need 1100 and get 900.
    Forest->setMinimumHeight(std::min(900, std::max(360, 140 + rows * 24)));
    // The dialog only grows, and only in height; one that the user has made taller keeps its size.
    resize(width(), std::max(height(), sizeHint().height()));
    QStringList lines;
    for (const std::string& line : result.Lines)
        lines << FromUtf8(line);
    Verdicts->setPlainText(lines.join(QLatin1Char('\n')));
    // The first line also replaces the last progress text. With no lines, that text stays.
    if (!result.Lines.empty())
        Status->setText(FromUtf8(result.Lines.front()));
}
