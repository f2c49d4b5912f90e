/*
 * Lets the user pick one of three file types, asks for a target path and writes the export there.
 * The constructor builds the radio buttons and fills three replaceable functions with defaults;
 * the OK handler then runs them in order: proposed name, export, and opening the file if asked.
 * Cancelling the save dialog or a failed export leaves the dialog open with the choices intact.
 */
#include "periods/ui/quarterly/frm_exportar_balancete.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "periods/ui/dialogo_com_cabecalho.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmExportarBalancete::TFrmExportarBalancete(QWidget *parent) : TKVfrmDialogWH(parent)
{
    KVWidgets::Identify(this, u"TFrmExportarBalancete"_s, u"Exportar Balancete"_s, {440, 260});
    auto *area = DialogoComCabecalho::Area(
        this, 0, {10, 8, 10, 8}, u"Esta opção permite exportar o Balancete para um arquivo no formato escolhido."_s);
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, ClientArea());
    auto *l = new QVBoxLayout(grupo);
    m_rbExcel = KVWidgets::Named(new QRadioButton(u"Excel"_s, grupo), u"rbExcel"_s);
    m_rbCSV = KVWidgets::Named(new QRadioButton(u"CSV"_s, grupo), u"rbCSV"_s);
    m_rbHTML = KVWidgets::Named(new QRadioButton(u"HTML"_s, grupo), u"rbHTML"_s);
    // The buttons share the group box as parent, so Qt keeps them mutually exclusive without a
    // QButtonGroup.
    for (QRadioButton *r : {m_rbExcel, m_rbCSV, m_rbHTML})
        l->addWidget(r);
    m_rbExcel->setChecked(true);
    area->addWidget(grupo);
    m_chkAbrir = KVWidgets::Named(new QCheckBox(u"Abrir arquivo após exportar"_s, ClientArea()), u"chkAbrir"_s);
    area->addWidget(m_chkAbrir);
    area->addStretch(1);
    // These defaults are set during construction, so a caller that wants other behaviour assigns
    // its own functions afterwards and before OK is clicked.
    AbrirArquivo = [](const QString &arquivo) { return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };
    NomeProposto = [] { return ExportarBalancete::NomeProposto(); };
    Exportar = [](TTipoExportacao tipo, const QString &arquivo) { ExportarBalancete::Exportar(tipo, arquivo); };
}

// Excel is the fallback: it is returned whenever neither CSV nor HTML is checked.
TTipoExportacao TFrmExportarBalancete::Tipo() const
{
    return m_rbCSV->isChecked()    ? TTipoExportacao::CSV
           : m_rbHTML->isChecked() ? TTipoExportacao::HTML
                                   : TTipoExportacao::Excel;
}

void TFrmExportarBalancete::btnOKClick()
{
    // Read once, so the filter, the extension, the title and the export itself all agree on the
    // same type.
    const TTipoExportacao tipo = Tipo();
    QString arquivo;
    try {
        // Proposing the name lies inside the try as well, so a std::exception thrown there is
        // reported like a failed export. An empty path means the user cancelled, and nothing is
        // written or reported.
        arquivo = KVUserInterface::Current().SaveDialog(ExportarBalancete::Filtro(tipo),
                                                        ExportarBalancete::Extensao(tipo),
                                                        QString(),
                                                        ExportarBalancete::TituloDialogo(tipo),
                                                        NomeProposto() + u"."_s + ExportarBalancete::Extensao(tipo));
        if (arquivo.isEmpty())
            return;
        Exportar(tipo, arquivo);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(
            u"Erro ao Exportar os Dados."_s + u"\r\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    KVWindows::MessageBox(u"Exportação concluída com sucesso."_s + u"\r\n"_s + arquivo,
                          u"Exportação Concluída"_s,
                          KVMsg::IconInformation);
    // By now the export has succeeded, so a failure to open the file is only reported and does not
    // stop the dialog from closing. An empty AbrirArquivo skips the step.
    if (m_chkAbrir->isChecked() && AbrirArquivo && !AbrirArquivo(arquivo))
        KVWindows::MessageBox(u"Erro ao tentar abrir o arquivo: "_s + u"\r\n"_s + arquivo + u"\r\n\r\n"_s +
                                  u"Erro: "_s + u"o sistema não abriu o arquivo."_s,
                              u"Erro"_s,
                              KVMsg::IconStop);
    if (FecharAposExportar)
        TKVfrmDialogWH::btnOKClick();
}
