/*
 * Offers the monthly reports as check boxes and hands the choice to a TDemonstrativoMensal, which
 * writes them to one PDF. btnOKClick runs the whole path: it checks that a report is chosen, asks
 * for the file, saves, offers to open the result and closes. A step that is refused or fails
 * returns before done, which leaves the dialog open for another try.
 */
#include "monthly/ui/report/demonstrativo_mensal_relatorio_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "monthly/report/demonstrativo_mensal.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TDemonstrativoMensalRelatorioView::TDemonstrativoMensalRelatorioView(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(
        this, u"TDemonstrativoMensalRelatorioView"_s, u"Relatório Demonstrativo da Competência Mensal"_s, {420, 220});
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(12, 10, 12, 8);
    m_lblMarque = KVWidgets::Named(new QLabel(u"Marque os relatórios que deseja mostrar"_s, ClientArea()),
                                   u"lblMarque"_s);
    area->addWidget(m_lblMarque);
    m_chkBalancete = KVWidgets::Named(new QCheckBox(u"Balancete Mensal"_s, ClientArea()), u"chkBalancete"_s);
    m_chkFluxoCaixa = KVWidgets::Named(new QCheckBox(u"Fluxo de Caixa Mensal"_s, ClientArea()), u"chkFluxoCaixa"_s);
    m_chkInformacoes = KVWidgets::Named(new QCheckBox(u"Informações da Competência"_s, ClientArea()),
                                        u"chkInformacoes"_s);
    for (QCheckBox *c : {m_chkBalancete, m_chkFluxoCaixa, m_chkInformacoes}) {
        c->setChecked(true);
        area->addWidget(c);
    }
    // btnOKClick does not read this box, so its mark has no effect.
    m_chkInformacoes->setVisible(false);
    area->addStretch(1);
    AbrirArquivo = [](const QString &arquivo) { return KVWindows::OpenSavedFile(arquivo); };
}

void TDemonstrativoMensalRelatorioView::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored. The
    // caption needs setting only when the program itself shows the dialog.
    if (!event->spontaneous())
        m_btnOK->setText(u"Salvar PDF"_s);
}

QString TDemonstrativoMensalRelatorioView::GetFileName()
{
    // The replace question below is the only one.
    const QString arquivo = KVUserInterface::Current().SaveDialogWithoutOverwritePrompt(
        u"PDF|*.pdf"_s,
        u"pdf"_s,
        QString(),
        u"Salvar Relatório Demonstrativo Mensal"_s,
        TDemonstrativoMensal::NomeProposto());
    // A cancelled dialog and a name not yet in use go back as they are, since neither needs the
    // question.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return arquivo;
    const QString pergunta = u"O Arquivo \""_s + arquivo + u"\" já existe. "_s + u"\r\n\r\n"_s +
                             u"Deseja sustituir ?"_s;
    // A refusal gives the same empty name as a cancelled dialog, so btnOKClick has a single case
    // to handle.
    if (KVWindows::MessageBox(pergunta, u"Atenção"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return {};
    // The old file stays until the new statement is complete.
    return arquivo;
}

void TDemonstrativoMensalRelatorioView::btnOKClick()
{
    TDemonstrativoMensal demonstrativo;
    demonstrativo.Balancete = m_chkBalancete->isChecked();
    demonstrativo.FluxoCaixa = m_chkFluxoCaixa->isChecked();
    // Checked before the file name is asked, so the user does not pick a file that nothing would
    // fill.
    if (!demonstrativo.AlgumRelatorio()) {
        KVWindows::MessageBox(
            u"Não foi selecionado nenhum Relatório para impressão."_s, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    m_btnOK->setEnabled(false);
    // The destructor enables the button again on every way out, the early returns and the caught
    // errors included. Until then a second click cannot start another run.
    const struct TReabilita {
        QPushButton *botao;
        ~TReabilita() { botao->setEnabled(true); }
    } reabilita{m_btnOK};

    QString arquivo;
    try {
        arquivo = GetFileName();
        if (arquivo.isEmpty())
            return;
        demonstrativo.Salvar(arquivo);
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
        return;
    }
    // The opener is tested before the call because an empty std::function would throw, and this
    // line is outside the try. Whatever the answer, the dialog then closes with mrOk, as the file
    // is already saved.
    if (KVWindows::MessageBox(KVWindows::PerguntaAbrirPdfGerado(arquivo),
                              u"Arquivo gerado com sucesso"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes &&
        AbrirArquivo)
        AbrirArquivo(arquivo);
    done(KVModalResult::mrOk);
}
