/*
 * Asks for a destination, writes the branch data there as CSV and, if the box is ticked, opens the
 * result. The constructor only builds the widgets; the work is done in btnOKClick, which goes from
 * proposed name to save dialog, export, success message and opening. An early return leaves the
 * dialog open, so the user can press OK again, and done(mrOk) is reached only after a completed
 * export.
 */
#include "registration/ui/branches/frm_dependencia_exportar.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/branches/exporta_dependencia.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmDependenciaExportar::TFrmDependenciaExportar(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(u"Dependência - Exportar"_s);
    SetTextHeader(u"Esta opção permite exportar as Dependências para um arquivo no formato .csv"_s);
    auto *raiz = new QVBoxLayout(ClientArea());
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, ClientArea());
    auto *g = new QVBoxLayout(grupo);
    m_rbCSV = new QRadioButton(u"CSV"_s, grupo);
    m_rbCSV->setObjectName(u"rbCSV"_s);
    m_rbCSV->setChecked(true);
    g->addWidget(m_rbCSV);
    raiz->addWidget(grupo);
    m_chkAbrir = new QCheckBox(u"Abrir arquivo após exportar"_s, ClientArea());
    m_chkAbrir->setObjectName(u"chkAbrir"_s);
    m_chkAbrir->setChecked(true);
    raiz->addWidget(m_chkAbrir);
}

void TFrmDependenciaExportar::btnOKClick()
{
    TKVApplication *app = TKVApplication::GetInstance();
    // Operator "123456" in quarter "202301" is offered "Dependencia_123456_202301.csv".
    const QString proposto = u"Dependencia_"_s + app->GetVar(KVAppVars::IdOperadora).toString() + u'_' +
                             app->GetVar(KVAppVars::IdTrimestre).toString() + u".csv"_s;
    QString nome = KVUserInterface::Current().SaveDialog(
        u"Arquivos de Texto (*.csv)|*.csv"_s, u"csv"_s, QString(), u"Salvar"_s, proposto);
    if (nome.isEmpty())
        return;
    // The lower-case comparison keeps "dados.CSV" as typed, while "dados" becomes "dados.csv".
    if (!nome.toLower().contains(u".csv"_s))
        nome += u".csv"_s;
    TExportaDependencia exportador;
    try {
        // A false result ends the click without a message from here; an exception has its text
        // shown below.
        if (!exportador.Executar(nome, TTipoArquivo::tpArqCSV))
            return;
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Exportar Dependência"_s, KVMsg::IconWarning);
        return;
    }
    KVWindows::MessageBox(u"A exportação do quadro Dependência foi concluída com sucesso.\n\nArquivo Gerado: "_s + nome,
                          u"Exportação Concluída"_s,
                          KVMsg::IconInformation);
    // The file is already written here, so a failure to open it only warns and the dialog still
    // closes with mrOk. With the box unticked, the short circuit skips openUrl.
    if (m_chkAbrir->isChecked() && !QDesktopServices::openUrl(QUrl::fromLocalFile(nome)))
        KVWindows::MessageBox(u"Erro ao tentar abrir o arquivo: \n"_s + nome +
                                  u"\n\nErro: o sistema não tem um programa para abrir este arquivo."_s,
                              u"Erro"_s,
                              KVMsg::IconWarning);
    done(KVModalResult::mrOk);
}
