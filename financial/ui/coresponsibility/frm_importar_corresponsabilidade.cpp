/*
 * Imports entries from a text file in fixed steps: check the file, read its lines, parse them,
 * have the result reviewed, and conclude. btnOKClick runs these steps and returns at the first one
 * that fails or is refused, leaving the dialog open for another try. TImportarCorresponsabilidade
 * does the work with the options taken from the controls, and reports back through progresso. The
 * review is reached through the function m_revisar, which the constructor sets.
 */
#include "financial/ui/coresponsibility/frm_importar_corresponsabilidade.h"

#include "financial/ui/coresponsibility/frm_importar_corresponsabilidade_erro.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const char *TFrmImportarCorresponsabilidade::ConfiguracaoLayout() { return "ImportaCorresponsabilidade/Layout"; }

TFrmImportarCorresponsabilidade::TFrmImportarCorresponsabilidade(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TFrmImportarCorresponsabilidade"_s);
    setWindowTitle(u"Importar Corresponsabilidade"_s);
    SetTextHeader(
        u"Esta rotina importa a Corresponsabilidade a partir de um arquivo. O Arquivo deverá estar em formato "
        "texto com os campos separados por \";\". Os dados já lançados serão excluídos."_s);
    SetImageHeader(u"KV_FileImport32"_s);
    m_btnOK->setText(u"&Importar"_s);
    resize(560, 380);

    auto *root = new QVBoxLayout(ClientArea());
    root->addWidget(new QLabel(u"Nome do arquivo de Corresponsabilidade"_s, ClientArea()));
    auto *linhaArquivo = new QHBoxLayout;
    m_edtNomeArquivo = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtNomeArquivo"_s);
    m_btnProcurar = KVWidgets::LookupButton(ClientArea(), u"btnProcurar"_s);
    linhaArquivo->addWidget(m_edtNomeArquivo, 1);
    linhaArquivo->addWidget(m_btnProcurar);
    root->addLayout(linhaArquivo);

    auto *conteudo = new QGroupBox(u" Conteúdo a ser importado "_s, ClientArea());
    auto *vc = new QVBoxLayout(conteudo);
    // The three buttons exclude each other because they share the parent conteudo; under different
    // parents, several could be checked at once.
    m_rdgTodos = KVWidgets::Named(new QRadioButton(u"Assumida + Transferida"_s, conteudo), u"rdgTodos"_s);
    m_rdgTodos->setChecked(true);
    m_rdgAssumida = KVWidgets::Named(new QRadioButton(u"Somente Assumida"_s, conteudo), u"rdgAssumida"_s);
    m_rdgTransferida = KVWidgets::Named(new QRadioButton(u"Somente Transferida"_s, conteudo), u"rdgTransferida"_s);
    for (QRadioButton *r : {m_rdgTodos, m_rdgAssumida, m_rdgTransferida})
        vc->addWidget(r);
    root->addWidget(conteudo);

    auto *parametros = new QGroupBox(u" Parametros Importação "_s, ClientArea());
    auto *vp = new QVBoxLayout(parametros);
    m_chkCabecalho = new QCheckBox(u"Primeira linha do arquivo contém cabeçalho e deve desconsiderar"_s, parametros);
    m_chkCabecalho->setObjectName(u"chkCabecalho"_s);
    m_chkSomarAutomatico = new QCheckBox(
        u"Se houver mais de um lançamento para a mesma operadora, somar automaticamente"_s, parametros);
    m_chkSomarAutomatico->setObjectName(u"chkSomarAutomatico"_s);
    m_chkSomarAutomatico->setChecked(true);
    vp->addWidget(m_chkCabecalho);
    vp->addWidget(m_chkSomarAutomatico);
    root->addWidget(parametros);

    m_lblLayout = new QLabel(u"<a href=\"#\">Exibir Layout do arquivo de Importação</a>"_s, ClientArea());
    m_lblLayout->setObjectName(u"lblLayout"_s);
    root->addWidget(m_lblLayout);
    m_progressBar = KVWidgets::Named(new QProgressBar(ClientArea()), u"ProgressBar"_s);
    m_progressBar->setValue(0);
    root->addWidget(m_progressBar);

    connect(m_btnProcurar, &QToolButton::clicked, this, &TFrmImportarCorresponsabilidade::btnProcurarClick);
    connect(m_lblLayout, &QLabel::linkActivated, this, &TFrmImportarCorresponsabilidade::lblLayoutClick);
    // The focus is set once the event loop runs, after the constructor has finished.
    QTimer::singleShot(0, m_edtNomeArquivo, qOverload<>(&QWidget::setFocus));

    m_revisar = [this](TImportarCorresponsabilidade &importacao) {
        TFrmImportarCorresponsabilidadeErro revisao(importacao, this);
        // Preparar is queued so that it runs inside the event loop that exec starts, not before.
        // The dialog is also the timer's context object, so the call is dropped if the dialog is
        // destroyed first.
        QTimer::singleShot(0, &revisao, &TFrmImportarCorresponsabilidadeErro::Preparar);
        return revisao.exec() == QDialog::Accepted;
    };
}

TImportarCorresponsabilidadeOpcoes TFrmImportarCorresponsabilidade::Opcoes() const
{
    TImportarCorresponsabilidadeOpcoes o;
    o.Conteudo = m_rdgAssumida->isChecked()      ? TConteudoCorresponsabilidade::Assumida
                 : m_rdgTransferida->isChecked() ? TConteudoCorresponsabilidade::Transferida
                                                 : TConteudoCorresponsabilidade::Todos;
    o.Cabecalho = m_chkCabecalho->isChecked();
    o.SomarAutomatico = m_chkSomarAutomatico->isChecked();
    return o;
}

void TFrmImportarCorresponsabilidade::btnProcurarClick()
{
    const QString nome = KVWindows::OpenDialog(u"Arquivos de Texto|*.txt;*.csv"_s,
                                               u"txt"_s,
                                               QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                               u"Selecione o arquivo de Corresponsabilidade"_s,
                                               m_edtNomeArquivo->text());
    // A cancelled file dialog gives a blank name, and the name already in the field is then kept.
    if (!nome.trimmed().isEmpty())
        m_edtNomeArquivo->setText(nome);
}

void TFrmImportarCorresponsabilidade::lblLayoutClick()
{
    // The viewer belongs to another import dialog, so the key tells it which layout is wanted.
    TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout());
}

void TFrmImportarCorresponsabilidade::progresso(int posicao, int total)
{
    // The maximum is one less than the total because positions count from zero: with 200 steps it
    // is 199, and position 199 fills the bar. A total of 0 gives 0 instead of -1.
    m_progressBar->setMaximum(std::max(total - 1, 0));
    m_progressBar->setValue(posicao);
    // The import runs in the interface thread, so the bar is repainted only if events are
    // processed here. User input is held back, or a second click on the import button could start
    // another import in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmImportarCorresponsabilidade::btnOKClick()
{
    const QString nome = m_edtNomeArquivo->text();
    // The check answers with the text of the problem, and an empty text lets the import go on.
    const QString problema = TImportarCorresponsabilidade::VerificarArquivo(nome);
    if (!problema.isEmpty()) {
        KVWindows::MessageBox(problema, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    QStringList linhas;
    try {
        linhas = TImportarCorresponsabilidade::LerArquivo(nome);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Aviso"_s, KVMsg::IconWarning);
        return;
    }
    // Options and import object are made anew for each attempt, so changed choices take effect and
    // nothing is carried over from a refused or failed run.
    TImportarCorresponsabilidade importacao(Opcoes());
    auto passo = [this](int p, int t) { progresso(p, t); };
    try {
        importacao.Ler(linhas, passo);
        // Concluir is reached only through an accepted review. A missing review function counts as
        // a refusal, and what was read is then dropped along with importacao.
        if (!m_revisar || !m_revisar(importacao)) {
            m_progressBar->setValue(0);
            return;
        }
        importacao.Concluir(passo);
    } catch (const EKVError &e) {
        // An EKVError from parsing, review or conclusion ends up here. The bar goes back to zero
        // and the dialog stays open with its file name and options.
        m_progressBar->setValue(0);
        KVWindows::MessageBox(e.message(), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    KVWindows::MessageBox(u"O processo de Importação de Corresponsabilidade foi concluído com Sucesso !"_s,
                          u"Concluído"_s,
                          KVMsg::IconInformation);
    m_progressBar->setValue(0);
    // Accepting tells the caller that entries may have changed; the list view reloads on this
    // result alone.
    accept();
}
