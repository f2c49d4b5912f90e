#include "financial/ui/coresponsibility/frm_importar_corresponsabilidade_erro.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "reports/coresponsibility/rpt_importar_corresponsabilidade_erro.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmImportarCorresponsabilidadeErro::TFrmImportarCorresponsabilidadeErro(const TImportarCorresponsabilidade &Importacao,
                                                                         QWidget *parent)
    : TKVfrmForm(parent), m_importacao(Importacao)
{
    setObjectName(u"TFrmImportarCorresponsabilidadeErro"_s);
    setWindowTitle(u"Importar Corresponsabilidade"_s);
    resize(900, 560);
    auto *root = new QVBoxLayout(this);
    auto *filtro = new QGroupBox(u" Filtrar "_s, this);
    auto *hf = new QHBoxLayout(filtro);
    rdgErros = new QRadioButton(u"Erros"_s, filtro);
    rdgErros->setObjectName(u"rdgErros"_s);
    rdgTodos = new QRadioButton(u"Todos Lançamentos"_s, filtro);
    rdgTodos->setObjectName(u"rdgTodos"_s);
    rdgTodos->setChecked(true);
    hf->addWidget(rdgErros);
    hf->addWidget(rdgTodos);
    hf->addStretch(1);
    root->addWidget(filtro);

    cxGridErroCorresponsabilidade = new QTableWidget(0, 7, this);
    cxGridErroCorresponsabilidade->setObjectName(u"cxGridErroCorresponsabilidade"_s);
    cxGridErroCorresponsabilidade->setHorizontalHeaderLabels(
        {QString(), u"#Linha"_s, u"Registro ANS"_s, u"CNPJ"_s, u"Nome"_s, u"Saldo"_s, u"Tipo"_s});
    cxGridErroCorresponsabilidade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridErroCorresponsabilidade->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridErroCorresponsabilidade->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridErroCorresponsabilidade->setSortingEnabled(false);
    cxGridErroCorresponsabilidade->verticalHeader()->hide();
    cxGridErroCorresponsabilidade->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    cxGridErroCorresponsabilidade->setColumnWidth(0, 28);
    cxGridErroCorresponsabilidade->setColumnWidth(1, 60);
    cxGridErroCorresponsabilidade->setColumnWidth(3, 140);
    root->addWidget(cxGridErroCorresponsabilidade, 1);

    root->addWidget(new QLabel(u"Erro(s) identificado(s):"_s, this));
    memErro = new QPlainTextEdit(this);
    memErro->setObjectName(u"memErro"_s);
    memErro->setReadOnly(true);
    memErro->setMaximumHeight(80);
    root->addWidget(memErro);
    root->addWidget(new QLabel(u"Linha original no arquivo:"_s, this));
    memLinha = new QPlainTextEdit(this);
    memLinha->setObjectName(u"memLinha"_s);
    memLinha->setReadOnly(true);
    memLinha->setMaximumHeight(40);
    root->addWidget(memLinha);

    auto *botoes = new QHBoxLayout;
    btnImprimir = new QPushButton(u"Imprimir"_s, this);
    btnImprimir->setObjectName(u"btnImprimir"_s);
    btnConcluir = new QPushButton(u"&Concluir"_s, this);
    btnConcluir->setObjectName(u"btnConcluir"_s);
    btnCancelar = new QPushButton(u"&Cancelar"_s, this);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    botoes->addWidget(btnImprimir);
    botoes->addStretch(1);
    botoes->addWidget(btnConcluir);
    botoes->addWidget(btnCancelar);
    root->addLayout(botoes);

    connect(rdgErros, &QRadioButton::toggled, this, &TFrmImportarCorresponsabilidadeErro::Filtrar);
    connect(cxGridErroCorresponsabilidade, &QTableWidget::currentCellChanged, this,
            &TFrmImportarCorresponsabilidadeErro::mostrarAtual);
    connect(btnConcluir, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmImportarCorresponsabilidadeErro::btnImprimirClick);
    Filtrar();
}

void TFrmImportarCorresponsabilidadeErro::Preparar()
{
    if (!m_importacao.TemErros())
        return;
    KVWindows::MessageBox(u"Existem erros que não permitem a importação, você deve corrigir o arquivo."_s, u"Atenção"_s,
                          KVMsg::IconWarning);
    rdgErros->setChecked(true);
    btnConcluir->setEnabled(false);
}

void TFrmImportarCorresponsabilidadeErro::Filtrar()
{
    const bool soErros = rdgErros->isChecked();
    m_indices.clear();
    const QList<TLinhaImportacaoCorresp> &linhas = m_importacao.Linhas();
    for (int i = 0; i < linhas.size(); ++i)
        if (!soErros || linhas[i].Status == 1)
            m_indices << i;
    QTableWidget *g = cxGridErroCorresponsabilidade;
    g->setRowCount(int(m_indices.size()));
    const QIcon erro = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon certo = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int r = 0; r < m_indices.size(); ++r) {
        const TLinhaImportacaoCorresp &l = linhas[m_indices[r]];
        auto *status = new QTableWidgetItem(l.Status == 1 ? erro : certo, QString());
        g->setItem(r, 0, status);
        const QString cnpj = l.cnpj.size() == 14 ? KVString::FormatMask(l.cnpj, TFormatMask::fmCNPJ) : l.cnpj;
        const QStringList textos{QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.Linha), l.Id_operadora, cnpj,
                                 l.Nome, l.Saldo.ToString(2), l.Tipo};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c == 0 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c + 1, item);
        }
    }
    if (!m_indices.isEmpty())
        g->setCurrentCell(0, 1);
    mostrarAtual();
}

QList<TLinhaImportacaoCorresp> TFrmImportarCorresponsabilidadeErro::LinhasMostradas() const
{
    QList<TLinhaImportacaoCorresp> out;
    for (int i : m_indices)
        out << m_importacao.Linhas()[i];
    return out;
}

void TFrmImportarCorresponsabilidadeErro::mostrarAtual()
{
    const int r = cxGridErroCorresponsabilidade->currentRow();
    if (r < 0 || r >= m_indices.size()) {
        memErro->clear();
        memLinha->clear();
        return;
    }
    const TLinhaImportacaoCorresp &l = m_importacao.Linhas()[m_indices[r]];
    memErro->setPlainText(l.Erro.join(u"\n"_s));
    memLinha->setPlainText(l.Linha_Arquivo);
}

void TFrmImportarCorresponsabilidadeErro::btnImprimirClick()
{
    try {
        TRptImportarCorresponsabilidadeErro(LinhasMostradas()).Visualizar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Erro"_s, KVMsg::IconStop);
    }
}
