#include "monthly/ui/cash_flow/fluxo_caixa_mensal_importa_view.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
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
    setObjectName(u"TFluxoCaixaMensalImportaView"_s);
    setWindowTitle(u"Importar Fluxo de Caixa Mensal"_s);
    resize(460, 250);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(10, 8, 10, 8);
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, ClientArea());
    auto *gl = new QVBoxLayout(grupo);
    const auto fonte = [&](const QString &texto, bool excel) {
        auto *linha = new QHBoxLayout;
        auto *rb = new QRadioButton(texto, grupo);
        auto *link = new QLabel(u"<a href=\"#\">Exibir Layout</a>"_s, grupo);
        link->setObjectName(u"lnkLayout"_s + texto);
        connect(link, &QLabel::linkActivated, this, [this, excel] { ExibirLayout(excel); });
        linha->addWidget(rb);
        linha->addWidget(link);
        linha->addStretch(1);
        gl->addLayout(linha);
        return rb;
    };
    rbCSV = fonte(u"CSV"_s, false);
    rbCSV->setObjectName(u"rbCSV"_s);
    rbExcel = fonte(u"Excel"_s, true);
    rbExcel->setObjectName(u"rbExcel"_s);
    rbCSV->setChecked(true);
    area->addWidget(grupo);
    area->addWidget(new QLabel(u"Nome Arquivo"_s, ClientArea()));
    auto *arquivo = new QHBoxLayout;
    edtNomeArquivo = new QLineEdit(ClientArea());
    edtNomeArquivo->setObjectName(u"edtNomeArquivo"_s);
    btnProcurar = new QToolButton(ClientArea());
    btnProcurar->setObjectName(u"btnProcurar"_s);
    btnProcurar->setText(u"..."_s);
    connect(btnProcurar, &QToolButton::clicked, this, &TFluxoCaixaMensalImportaView::procurar);
    arquivo->addWidget(edtNomeArquivo, 1);
    arquivo->addWidget(btnProcurar);
    area->addLayout(arquivo);
    chkPrimeiraLinhaCabecalho = new QCheckBox(u"Primeira linha contém cabeçalho"_s, ClientArea());
    chkPrimeiraLinhaCabecalho->setObjectName(u"chkPrimeiraLinhaCabecalho"_s);
    area->addWidget(chkPrimeiraLinhaCabecalho);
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
        MostrarLayout(janela);
        return;
    }
    TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout(excel));
}

void TFluxoCaixaMensalImportaView::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    if (event->spontaneous())
        return;
    edtNomeArquivo->setText(m_defaultFolder);
    edtNomeArquivo->setFocus();
}

void TFluxoCaixaMensalImportaView::procurar()
{
    const QString filtro = rbExcel->isChecked() ? u"Arquivos Excel|*.xls;*.xlsx|Todos os arquivos|*.*"_s
                                                : u"Arquivos de texto|*.txt;*.csv|Todos os arquivos|*.*"_s;
    const QString atual = edtNomeArquivo->text().trimmed();
    const QString nome =
        KVWindows::OpenDialog(filtro, QString(), atual.isEmpty() ? QString() : QFileInfo(atual).absolutePath(),
                              u"Abrir"_s, atual);
    if (!nome.isEmpty() && QFileInfo(nome).isFile())
        edtNomeArquivo->setText(nome);
    edtNomeArquivo->setFocus();
}

void TFluxoCaixaMensalImportaView::btnOKClick()
{
    try {
        TFluxoCaixaMensalImportaService importa(edtNomeArquivo->text());
        importa.SetFirstLineHeader(chkPrimeiraLinhaCabecalho->isChecked());
        if (rbExcel->isChecked())
            importa.ImportExcelFile();
        else
            importa.ImportCsvFile();
    } catch (const std::exception &e) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(e.what()));
        return;
    }
    KVWindows::MessageBox(u"Importação Concluída com sucesso"_s, u"Concluído"_s, KVMsg::IconWarning);
    TKVfrmDialog::btnOKClick();
}
