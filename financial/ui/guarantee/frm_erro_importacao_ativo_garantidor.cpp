#include "financial/ui/guarantee/frm_erro_importacao_ativo_garantidor.h"

#include "framework/data/kv_windows_alert_list.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kImagem = 0;
constexpr int kLinha = 1;
constexpr int kImagemErro = 0;
constexpr int kImagemAviso = 1;

QString milhares(int n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

bool soDigitosAtivo(QString texto)
{
    texto.remove(u',');
    texto.remove(u'.');
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

TFrmErroImportacaoAtivoGarantidor::TFrmErroImportacaoAtivoGarantidor(const QString &LayoutImportacao,
                                                                     const TKVAlertList &AlertList, QWidget *parent)
    : TKVfrmDialogWH(parent), m_layoutImportacao(LayoutImportacao), m_alertList(AlertList)
{
    setObjectName(u"TFrmErroImportacaoAtivoGarantidor"_s);
    setWindowTitle(u"Erros de Importação dos Ativos Garantidores"_s);
    resize(900, 560);
    SetTextHeader(u"Abaixo você tem uma lista com possíveis problemas encontrados durante a importação.<br>Os Erros são "
                  "impeditivos de continuar o processo, enquanto que os avisos apenas alertam sobre uma possível situação "
                  "de erro."_s);
    SetImageHeader(u"KV_STOP32"_s);
    btnCancel->hide();

    auto *root = new QVBoxLayout(ClientArea());
    auto *grupo = new QGroupBox(u"Tipo"_s, ClientArea());
    auto *gl = new QHBoxLayout(grupo);
    rbTodos = new QRadioButton(u"Todos"_s, grupo);
    rbErros = new QRadioButton(u"Erros"_s, grupo);
    rbAvisos = new QRadioButton(u"Avisos"_s, grupo);
    rbTodos->setChecked(true);
    for (QRadioButton *rb : {rbTodos, rbErros, rbAvisos}) {
        gl->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                filtrar();
        });
    }
    gl->addStretch(1);
    root->addWidget(grupo);

    tbErros = new QStandardItemModel(this);
    filtro = new QSortFilterProxyModel(this);
    filtro->setSourceModel(tbErros);
    filtro->setFilterKeyColumn(kImagem);
    filtro->setFilterRole(Qt::UserRole);
    cxGrid = new QTableView(ClientArea());
    cxGrid->setObjectName(u"cxGrid"_s);
    cxGrid->setModel(filtro);
    KVWindows::SetDefaultGridLayout(cxGrid);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->verticalHeader()->hide();
    root->addWidget(cxGrid, 1);
    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostrarAtual(); });

    root->addWidget(new QLabel(u"Conteúdo Original:"_s, ClientArea()));
    edtConteudoOriginal = new QLineEdit(ClientArea());
    edtConteudoOriginal->setObjectName(u"edtConteudoOriginal"_s);
    edtConteudoOriginal->setReadOnly(true);
    root->addWidget(edtConteudoOriginal);
    memErro = new QPlainTextEdit(ClientArea());
    memErro->setObjectName(u"memErro"_s);
    memErro->setReadOnly(true);
    memErro->setMaximumHeight(90);
    root->addWidget(memErro);
    auto *status = new QHBoxLayout;
    lblErros = new QLabel(ClientArea());
    lblAvisos = new QLabel(ClientArea());
    status->addWidget(lblErros);
    status->addWidget(lblAvisos);
    status->addStretch(1);
    root->addLayout(status);
}

void TFrmErroImportacaoAtivoGarantidor::showEvent(QShowEvent *event)
{
    TKVfrmDialogWH::showEvent(event);
    if (!m_carregado)
        Carregar();
}

void TFrmErroImportacaoAtivoGarantidor::Carregar()
{
    m_carregado = true;
    m_rowCount = m_alertList.Count();
    m_qtdErro = m_alertList.GetErrorsCount();
    m_qtdAviso = m_alertList.Count() - m_qtdErro;

    const QStringList titulos = m_layoutImportacao.split(u';');
    const int campos = std::max(0, int(titulos.size()) - 1);
    tbErros->clear();
    QStringList cabecalho{QString(), u"Linha"_s};
    for (int i = 1; i < titulos.size(); ++i)
        cabecalho << titulos.at(i);
    cabecalho << u"LinhaConteudo"_s << u"Erro"_s;
    tbErros->setColumnCount(int(cabecalho.size()));
    tbErros->setHorizontalHeaderLabels(cabecalho);

    // Columns whose value in the first alert's line is a number are right-aligned.
    QList<bool> direita(campos, false);
    if (m_alertList.Count() > 0) {
        const QStringList primeira = m_alertList.At(0).Content.split(u';');
        for (int c = 0; c < campos; ++c)
            direita[c] = soDigitosAtivo(primeira.value(c + 1));
    }

    const QIcon erro = KVRes::LoadIcon(u"KV_ERROR16"_s);
    const QIcon aviso = KVRes::LoadIcon(u"KV_WARNING16"_s);
    int linhaAnterior = -1;
    for (const auto &alerta : m_alertList.GetAlertList()) {
        const QStringList partes = alerta->Content.split(u';');
        const int numero = partes.value(0).toInt();
        const bool eErro = alerta->AlertType == TAlertType::atError;
        if (numero == linhaAnterior && tbErros->rowCount() > 0) {
            const int r = tbErros->rowCount() - 1;
            QStandardItem *erroItem = tbErros->item(r, int(cabecalho.size()) - 1);
            erroItem->setText(erroItem->text() + u"\n"_s + alerta->Text);
            if (eErro) {
                tbErros->item(r, kImagem)->setData(kImagemErro, Qt::UserRole);
                tbErros->item(r, kImagem)->setIcon(erro);
            }
            continue;
        }
        linhaAnterior = numero;
        QList<QStandardItem *> linha;
        auto *imagem = new QStandardItem;
        imagem->setData(eErro ? kImagemErro : kImagemAviso, Qt::UserRole);
        imagem->setIcon(eErro ? erro : aviso);
        linha << imagem;
        auto *n = new QStandardItem(QString::number(numero));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha << n;
        for (int c = 0; c < campos; ++c) {
            auto *item = new QStandardItem(partes.value(c + 1).left(150));
            if (direita[c])
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha << item;
        }
        linha << new QStandardItem(alerta->Content.left(255)) << new QStandardItem(alerta->Text);
        tbErros->appendRow(linha);
    }
    cxGrid->setColumnWidth(kImagem, 50);
    cxGrid->setColumnWidth(kLinha, 50);
    for (int c = 0; c < campos; ++c)
        cxGrid->setColumnWidth(kLinha + 1 + c, 100);
    cxGrid->setColumnHidden(kLinha + 1 + campos, true);
    cxGrid->setColumnHidden(kLinha + 2 + campos, true);
    lblErros->setText(u"Erros: "_s + milhares(m_qtdErro));
    lblAvisos->setText(u"Avisos: "_s + milhares(m_qtdAviso));
    filtrar();
}

void TFrmErroImportacaoAtivoGarantidor::filtrar()
{
    if (rbErros->isChecked()) {
        filtro->setFilterFixedString(QString::number(kImagemErro));
        m_rowCount = m_qtdErro;
    } else if (rbAvisos->isChecked()) {
        filtro->setFilterFixedString(QString::number(kImagemAviso));
        m_rowCount = m_qtdAviso;
    } else {
        filtro->setFilterFixedString(QString());
        m_rowCount = m_alertList.Count();
    }
    if (filtro->rowCount() > 0)
        cxGrid->setCurrentIndex(filtro->index(0, kLinha));
    mostrarAtual();
}

void TFrmErroImportacaoAtivoGarantidor::mostrarAtual()
{
    const QModelIndex atual = cxGrid->currentIndex();
    if (!atual.isValid() || filtro->rowCount() == 0) {
        edtConteudoOriginal->clear();
        memErro->clear();
        return;
    }
    const int colunas = tbErros->columnCount();
    edtConteudoOriginal->setText(Valor(atual.row(), colunas - 2));
    memErro->setPlainText(Valor(atual.row(), colunas - 1));
}

int TFrmErroImportacaoAtivoGarantidor::LinhasMostradas() const { return filtro->rowCount(); }

QString TFrmErroImportacaoAtivoGarantidor::Valor(int linha, int coluna) const
{
    const QModelIndex i = filtro->index(linha, coluna);
    if (coluna == kImagem)
        return filtro->data(i, Qt::UserRole).toString();
    return filtro->data(i).toString();
}
