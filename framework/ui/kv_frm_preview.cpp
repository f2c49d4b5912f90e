#include "framework/ui/kv_frm_preview.h"

#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_windows_widgets.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kHeaderText = QStringLiteral("Pré-Visualização (%NUM% primeiras linhas do arquivo a ser importado)");

bool isBlank(const QString &line) { return line.trimmed().isEmpty(); }
} // namespace

void TKVFrmPreview::keyPressEvent(QKeyEvent *event)
{
    // Placed in a wizard's page it is a part of that page, not a dialog of its own:
    // Esc would hide it and leave the page empty.
    if (!isWindow() && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

TKVFrmPreview::TKVFrmPreview(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Preview Importação"));
    resize(640, 300);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    m_lblHeader = new QLabel(kHeaderText, this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    root->addWidget(m_lblHeader);

    m_tbDados = new QStandardItemModel(0, 0, this);
    m_tbDados->setObjectName(QStringLiteral("tbDados"));
    m_cxGrid = new QTableView(this);
    m_cxGrid->setObjectName(QStringLiteral("cxGrid"));
    m_cxGrid->setModel(m_tbDados);
    KVWindows::SetDefaultGridLayout(m_cxGrid);
    m_cxGrid->setSortingEnabled(false);
    m_cxGrid->horizontalHeader()->setSectionsMovable(false);
    m_cxGrid->verticalHeader()->setVisible(false);
    m_cxGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_cxGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    root->addWidget(m_cxGrid, 1);

    auto *bottom = new QHBoxLayout();
    m_chkPrimeiraLinhaCabecalho = new QCheckBox(QStringLiteral("Primeira linha cabeçalho"), this);
    m_chkPrimeiraLinhaCabecalho->setObjectName(QStringLiteral("chkPrimeiraLinhaCabecalho"));
    bottom->addWidget(m_chkPrimeiraLinhaCabecalho);
    bottom->addStretch(1);
    m_lblLayoutIncorreto = new QLabel(QStringLiteral("O Layout do arquivo está incorreto"), this);
    m_lblLayoutIncorreto->setObjectName(QStringLiteral("lblLayoutIncorreto"));
    QPalette red = m_lblLayoutIncorreto->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_lblLayoutIncorreto->setPalette(red);
    m_lblLayoutIncorreto->setVisible(false);
    bottom->addWidget(m_lblLayoutIncorreto);
    root->addLayout(bottom);

    connect(m_chkPrimeiraLinhaCabecalho, &QCheckBox::clicked, this, [this] {
        loadShowingErrors();
        Q_EMIT PrimeiraLinhaCabecalhoClicada();
    });
}

void TKVFrmPreview::Carregar()
{
    m_chkPrimeiraLinhaCabecalho->setChecked(PrimeiraLinhaCabecalho);
    // Only the first call finds the placeholder.
    m_lblHeader->setText(m_lblHeader->text().replace(QStringLiteral("%NUM%"), QString::number(NumLinhaMostrar)));
    load();
    m_loaded = true;
}

bool TKVFrmPreview::PrimeiraLinhaCabecalhoMarcada() const { return m_chkPrimeiraLinhaCabecalho->isChecked(); }

void TKVFrmPreview::Clear()
{
    m_tbDados->clear();
    TipoArquivo = TTipoArquivo::tpArqDesconhecido;
    Layout.clear();
    NomeArquivo.clear();
    NumLinhaMostrar = 10;
    PrimeiraLinhaCabecalho = false;
    ApplyBestFit = false;
    HasError = false;
    PrimeiraColunaValor = -1;
    ColunaTexto = -1;
    m_loaded = false;
    m_lblLayoutIncorreto->setVisible(false);
}

void TKVFrmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (NumLinhaMostrar == 0)
        NumLinhaMostrar = 10;
    if (!m_loaded) {
        // Errors cannot leave an event handler; they are shown here.
        try {
            Carregar();
        } catch (const EKVError &e) {
            HasError = true;
            m_lblLayoutIncorreto->setVisible(true);
            KVWindows::MessageBox(e.message(), QStringLiteral("Erro"));
        }
    }
    m_loaded = false;
    if (ApplyBestFit)
        m_cxGrid->resizeColumnsToContents();
    fitTextColumn();
}

void TKVFrmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitTextColumn();
}

void TKVFrmPreview::fitTextColumn()
{
    const int column = ColunaTexto + 1; // after the line-number column
    if (ColunaTexto < 0 || column >= m_tbDados->columnCount())
        return;
    int others = 0;
    for (int c = 0; c < m_tbDados->columnCount(); ++c)
        if (c != column)
            others += m_cxGrid->columnWidth(c);
    // A narrow window scrolls rather than squeeze the texts below a readable width.
    const int readable = std::max(180, m_cxGrid->horizontalHeader()->sectionSizeHint(column));
    const int width = std::max(readable, m_cxGrid->viewport()->width() - others);
    if (m_cxGrid->columnWidth(column) != width)
        m_cxGrid->setColumnWidth(column, width);
    m_cxGrid->resizeRowsToContents();
}

void TKVFrmPreview::loadShowingErrors()
{
    try {
        load();
    } catch (const EKVError &e) {
        HasError = true;
        m_lblLayoutIncorreto->setVisible(true);
        KVWindows::MessageBox(e.message(), QStringLiteral("Erro"));
    }
}

void TKVFrmPreview::load()
{
    HasError = false;
    PrimeiraLinhaCabecalho = m_chkPrimeiraLinhaCabecalho->isChecked();
    const QStringList captions = Layout.isEmpty() ? QStringList() : Layout.split(QLatin1Char(';'));
    std::vector<TRow> rows;
    switch (TipoArquivo) {
    case TTipoArquivo::tpArqCSV:
        rows = readText();
        break;
    case TTipoArquivo::tpArqExcel:
        try {
            rows = readWorkbook(int(captions.size()));
        } catch (const EKVError &) {
            // The layout columns stay, empty, under the message the caller shows.
            fill(captions, {});
            throw;
        }
        break;
    case TTipoArquivo::tpArqXML:
    case TTipoArquivo::tpArqDesconhecido:
        break;
    }
    fill(captions, rows);
}

std::vector<TKVFrmPreview::TRow> TKVFrmPreview::readText()
{
    std::vector<TRow> rows;
    const int expected = Layout.isEmpty() ? 0 : int(Layout.split(QLatin1Char(';')).size());
    TKVDelimitedTextFile file(NomeArquivo, TModeFile::tmfOpenRead);
    file.SkipBlankLines = true;
    file.FirstLineIsHeader = false;
    file.Delimiter = Delimiter;
    try {
        // A file that cannot be opened has had its message; nothing more is read.
        if (!file.Open()) {
            HasError = true;
            return rows;
        }
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), QStringLiteral("Erro"));
        HasError = true;
        return rows;
    }
    int read = 0;
    while (!file.Eof()) {
        const QString line = file.ReadLine();
        if (isBlank(line))
            continue;
        ++read;
        if (PrimeiraLinhaCabecalho && read == 1)
            continue;
        if (read == 2 && ValidarQtdColunaDiferente && expected != file.values.size() + 1) {
            HasError = true;
            break;
        }
        // The values themselves, so a quoted delimiter stays inside its value; the
        // number is the file's, blank lines counted, as the import and its error list count.
        rows.push_back({file.GetCurrentLineNumber(), file.values});
        if (NumLinhaMostrar > 0 && int(rows.size()) >= NumLinhaMostrar)
            break;
    }
    file.Close();
    return rows;
}

std::vector<TKVFrmPreview::TRow> TKVFrmPreview::readWorkbook(int columns)
{
    std::vector<TRow> rows;
    if (columns <= 0)
        return rows;
    int index = 0;
    try {
        const QList<TKVSheetRow> sheet = KVSpreadsheet::ReadFirstSheet(NomeArquivo);
        for (; index < sheet.size(); ++index) {
            if (PrimeiraLinhaCabecalho && index == 0)
                continue;
            const TKVSheetRow &row = sheet.at(index);
            const auto present = [&row](int c) { return c < row.size() && !row.at(c).IsEmpty(); };
            bool any = false;
            for (int c = 0; c < columns && !any; ++c)
                any = present(c);
            // An empty row is passed over, as a blank line of a text file.
            if (!any)
                continue;
            // Every column but the last, empty or not; the last only when it holds
            // a value (one value more than the layout's file columns).
            QStringList values;
            for (int c = 0; c < columns - 1; ++c)
                values << (present(c) ? TextoCelula(row.at(c), c, PrimeiraColunaValor) : QString());
            if (present(columns - 1))
                values << TextoCelula(row.at(columns - 1), columns - 1, PrimeiraColunaValor);
            rows.push_back({index + 1, values});
            if (NumLinhaMostrar > 0 && int(rows.size()) >= NumLinhaMostrar)
                break;
        }
    } catch (const EKVError &e) {
        throw EKVError(QStringLiteral("Linha:") + QString::number(index) + QStringLiteral("\r\n\r\n") + e.message());
    }
    return rows;
}

QString TKVFrmPreview::TextoCelula(const TKVSheetCell &cell, int coluna, int primeiraColunaValor)
{
    const QString texto = cell.Text();
    if (primeiraColunaValor < 0 || coluna < primeiraColunaValor || cell.Kind != TKVCellKind::ckNumber || cell.IsDate)
        return texto;
    // The amount the import reads from that text; a number beyond what an amount
    // holds stays as it is.
    TKVCurrency valor;
    if (!TKVCurrency::TryParse(texto, valor))
        return texto;
    return valor.ToString(valor.RoundTo(2) == valor ? 2 : 4);
}

void TKVFrmPreview::fill(const QStringList &captions, const std::vector<TRow> &rows)
{
    m_cxGrid->setUpdatesEnabled(false);
    m_tbDados->clear();
    m_tbDados->setColumnCount(int(captions.size()));
    m_tbDados->setHorizontalHeaderLabels(captions);
    if (rows.empty())
        HasError = true;
    const int layoutColumns = m_tbDados->columnCount();
    std::vector<bool> wideRows;
    for (int r = 0; r < int(rows.size()); ++r) {
        QStringList values = rows[size_t(r)].values;
        values.prepend(QString::number(rows[size_t(r)].line));
        wideRows.push_back(values.size() > layoutColumns);
        while (values.size() > m_tbDados->columnCount()) {
            const int column = m_tbDados->columnCount();
            m_tbDados->setColumnCount(column + 1);
            m_tbDados->setHorizontalHeaderItem(column, new QStandardItem(ErrorColumnCaption()));
            HasError = true;
        }
        QList<QStandardItem *> items;
        for (int c = 0; c < m_tbDados->columnCount(); ++c) {
            auto *item = new QStandardItem(c < values.size() ? values.at(c) : QString());
            item->setEditable(false);
            items << item;
        }
        m_tbDados->appendRow(items);
    }
    for (int c = 0; c < m_tbDados->columnCount(); ++c) {
        const bool error = m_tbDados->horizontalHeaderItem(c) &&
                           m_tbDados->horizontalHeaderItem(c)->text() == ErrorColumnCaption();
        for (int r = 0; r < m_tbDados->rowCount(); ++r) {
            QStandardItem *item = m_tbDados->item(r, c);
            // Columns added for a wider row later in the file have no items in
            // the rows read before it.
            if (!item) {
                item = new QStandardItem;
                item->setEditable(false);
                m_tbDados->setItem(r, c, item);
            }
            // Amounts from the fourth column on.
            item->setTextAlignment(c >= 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (error)
                item->setForeground(Qt::red);
            if (c == ColunaTexto + 1 && ColunaTexto >= 0)
                item->setToolTip(item->text());
        }
        // Never narrower than its caption ("Linha", "Saldo Anterior").
        m_cxGrid->setColumnWidth(c, std::max(c == 0 ? 30 : 90, m_cxGrid->horizontalHeader()->sectionSizeHint(c)));
    }
    // The line number of a row with more values than the layout is marked too,
    // so that the faulty line is found without scrolling to the right.
    for (int r = 0; r < int(wideRows.size()); ++r) {
        if (!wideRows[size_t(r)])
            continue;
        QStandardItem *number = m_tbDados->item(r, 0);
        number->setForeground(Qt::red);
        number->setToolTip(QStringLiteral("A linha tem mais campos que o layout."));
    }
    fitTextColumn();
    m_cxGrid->setUpdatesEnabled(true);
    m_lblLayoutIncorreto->setVisible(HasError);
}
