/*
 * Lets the user choose a CSV or Excel file and imports it as the monthly cash flow. The radio
 * buttons decide three things: the filter of the file dialog, the import method that is called
 * and, through the link beside each, which layout description is shown. The path may be typed or
 * picked with procurar, and btnOKClick reads it from the edit field when the import starts. An
 * exception from the service is shown and keeps the dialog open.
 */
#include "monthly/ui/cash_flow/fluxo_caixa_mensal_importa_view.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/zq_frm_layout_importacao.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_importa_service.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_layout.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFluxoCaixaMensalImportaView::TFluxoCaixaMensalImportaView(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(this, u"TFluxoCaixaMensalImportaView"_s, u"Importar Fluxo de Caixa Mensal"_s, {460, 250});
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(10, 8, 10, 8);
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, ClientArea());
    auto *gl = new QVBoxLayout(grupo);
    // Builds one row with a radio button and its layout link, and returns the button. The text
    // also completes the link's object name, giving lnkLayoutCSV and lnkLayoutExcel. Both buttons
    // are children of grupo, so they exclude each other although they sit in separate row layouts.
    const auto fonte = [&](const QString &texto, bool excel) {
        auto *linha = new QHBoxLayout;
        auto *rb = new QRadioButton(texto, grupo);
        auto *link = KVWidgets::Named(new QLabel(u"<a href=\"#\">Exibir Layout</a>"_s, grupo), u"lnkLayout"_s + texto);
        // excel is captured by value because the link is clicked long after this call has
        // returned.
        connect(link, &QLabel::linkActivated, this, [this, excel] { ExibirLayout(excel); });
        linha->addWidget(rb);
        linha->addWidget(link);
        linha->addStretch(1);
        gl->addLayout(linha);
        return rb;
    };
    m_rbCSV = fonte(u"CSV"_s, false);
    m_rbCSV->setObjectName(u"rbCSV"_s);
    m_rbExcel = fonte(u"Excel"_s, true);
    m_rbExcel->setObjectName(u"rbExcel"_s);
    m_rbCSV->setChecked(true);
    area->addWidget(grupo);
    area->addWidget(new QLabel(u"Nome Arquivo"_s, ClientArea()));
    auto *arquivo = new QHBoxLayout;
    m_edtNomeArquivo = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtNomeArquivo"_s);
    m_btnProcurar = KVWidgets::LookupButton(ClientArea(), u"btnProcurar"_s);
    connect(m_btnProcurar, &QToolButton::clicked, this, &TFluxoCaixaMensalImportaView::procurar);
    arquivo->addWidget(m_edtNomeArquivo, 1);
    arquivo->addWidget(m_btnProcurar);
    area->addLayout(arquivo);
    m_chkPrimeiraLinhaCabecalho = KVWidgets::Named(new QCheckBox(u"Primeira linha contém cabeçalho"_s, ClientArea()),
                                                   u"chkPrimeiraLinhaCabecalho"_s);
    area->addWidget(m_chkPrimeiraLinhaCabecalho);
    area->addStretch(1);
}

const char *TFluxoCaixaMensalImportaView::ConfiguracaoLayout(bool excel)
{
    return excel ? "Mensal/LayoutFluxoCaixaExcel" : "Mensal/LayoutFluxoCaixaCSV";
}

void TFluxoCaixaMensalImportaView::ExibirLayout(bool excel)
{
    // Without an address of its own, the layout is shown from the definition the
    // importer reads with.
    if (KVNetSettings::Value(ConfiguracaoLayout(excel)).trimmed().isEmpty()) {
        TZQFrmLayoutImportacao janela(FluxoCaixaMensalLayout::Layout(), excel, this);
        // janela lives on the stack, so a replacement for MostrarLayout must be done with the
        // reference when it returns.
        MostrarLayout(janela);
        return;
    }
    TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout(excel));
}

void TFluxoCaixaMensalImportaView::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Returning here keeps a path already entered from being overwritten with the
    // default folder.
    if (event->spontaneous())
        return;
    m_edtNomeArquivo->setText(m_defaultFolder);
    m_edtNomeArquivo->setFocus();
}

void TFluxoCaixaMensalImportaView::procurar()
{
    const QString filtro = m_rbExcel->isChecked() ? u"Arquivos Excel|*.xls;*.xlsx|Todos os arquivos|*.*"_s
                                                  : u"Arquivos de texto|*.txt;*.csv|Todos os arquivos|*.*"_s;
    const QString atual = m_edtNomeArquivo->text().trimmed();
    // The dialog starts in the folder of the current entry: with C:/dados/fluxo.csv in the field
    // it opens in C:/dados. An empty field passes no folder.
    const QString nome = KVWindows::OpenDialog(
        filtro, QString(), atual.isEmpty() ? QString() : QFileInfo(atual).absolutePath(), u"Abrir"_s, atual);
    // An empty name, or one that is not an existing file, leaves the field as it was.
    if (!nome.isEmpty() && QFileInfo(nome).isFile())
        m_edtNomeArquivo->setText(nome);
    m_edtNomeArquivo->setFocus();
}

void TFluxoCaixaMensalImportaView::btnOKClick()
{
    try {
        TFluxoCaixaMensalImportaService importa(m_edtNomeArquivo->text());
        // Has to be set before either import method runs, since both do all their work within the
        // call.
        importa.SetFirstLineHeader(m_chkPrimeiraLinhaCabecalho->isChecked());
        if (m_rbExcel->isChecked())
            importa.ImportExcelFile();
        else
            importa.ImportCsvFile();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
        // Skips the success message and the base handler, so path and options stay in place for
        // another try.
        return;
    }
    KVWindows::MessageBox(u"Importação Concluída com sucesso"_s, u"Concluído"_s, KVMsg::IconWarning);
    TKVfrmDialog::btnOKClick();
}
