#include "financial/ui/contracts/frm_importar_contrato_estipulado.h"

#include "financial/contracts/importa_contrato_estipulado.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/zq_frm_importa_erro.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const char *TFrmImportarContratoEstipulado::ConfiguracaoLayout() { return "ImportaContratoEstipulado/Layout"; }

TFrmImportarContratoEstipulado::TFrmImportarContratoEstipulado(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TFrmImportarContratoEstipulado"_s);
    // Its creator owns it (on the stack or in a pointer), not the close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(u"Importar Contratos Estipulados"_s);
    resize(540, 250);
    SetTextHeader(u"Esta rotina importa o Contrato Estipulado a partir de um arquivo. O Arquivo deverá estar em formato "
                  "texto com os campos separados por \";\". Os dados já lançados serão excluídos."_s);
    SetImageHeader(u"KV_FileImport32"_s);
    auto *area = new QVBoxLayout(ClientArea());
    area->setContentsMargins(12, 10, 12, 6);
    area->addWidget(new QLabel(u"Nome do Arquivo"_s, ClientArea()));
    auto *linha = new QHBoxLayout;
    edtNomeArquivo = new QLineEdit(ClientArea());
    edtNomeArquivo->setObjectName(u"edtNomeArquivo"_s);
    btnArquivo = new QPushButton(u"..."_s, ClientArea());
    btnArquivo->setObjectName(u"btnArquivo"_s);
    btnArquivo->setMaximumWidth(30);
    linha->addWidget(edtNomeArquivo, 1);
    linha->addWidget(btnArquivo);
    area->addLayout(linha);
    cbxCabecalho = new QCheckBox(u"1ª Linha cabeçalho"_s, ClientArea());
    cbxCabecalho->setObjectName(u"cbxCabecalho"_s);
    area->addWidget(cbxCabecalho);
    lblLayout = new QLabel(u"<a href=\"#\">Exibir Layout do arquivo de Importação</a>"_s, ClientArea());
    lblLayout->setObjectName(u"lblLayout"_s);
    area->addWidget(lblLayout);
    area->addStretch(1);
    connect(btnArquivo, &QPushButton::clicked, this, &TFrmImportarContratoEstipulado::btnArquivoClick);
    connect(lblLayout, &QLabel::linkActivated, this, &TFrmImportarContratoEstipulado::lblLayoutClick);
    QTimer::singleShot(0, edtNomeArquivo, qOverload<>(&QWidget::setFocus));
    MostrarErros = [this](TImportaContratoEstipulado &imp) {
        TZQFrmImportaErro janela(this);
        janela.setWindowTitle(u"Erros de Importação"_s);
        janela.TituloRelatorio = u"Erros de Importação Contrato Estipulado"_s;
        janela.ImportaErro = &imp.Erros();
        janela.FileName = edtNomeArquivo->text().trimmed();
        janela.exec();
    };
}

void TFrmImportarContratoEstipulado::btnArquivoClick()
{
    const QString nome = KVUserInterface::Current().OpenDialog(
        u"Arquivos de Texto (*.txt)|*.txt|Arquivos de Texto (*.csv)|*.csv"_s, u"txt"_s,
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), u"Importação de Contrato Estipulado"_s,
        edtNomeArquivo->text());
    if (!nome.isEmpty())
        edtNomeArquivo->setText(nome);
}

void TFrmImportarContratoEstipulado::lblLayoutClick() { TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout()); }

void TFrmImportarContratoEstipulado::btnOKClick()
{
    const QString nome = edtNomeArquivo->text().trimmed();
    const QString erro = KVWindows::ValidNameFile(nome);
    if (!erro.isEmpty()) {
        KVWindows::MessageBox(erro, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    TImportaContratoEstipulado importador(cbxCabecalho->isChecked());
    bool comErros = false;
    {
        TKVFrmProgress progresso(this);
        progresso.setAttribute(Qt::WA_DeleteOnClose, false);
        progresso.SetCaption(u"Importando Contrato Estipulado"_s);
        progresso.SetText(u"Registros Importados: "_s);
        progresso.setWindowModality(Qt::ApplicationModal);
        importador.AddObserver(&progresso);
        progresso.show();
        try {
            comErros = importador.Importar(nome);
        } catch (const std::exception &e) {
            importador.DeleteObserver(&progresso);
            progresso.close();
            KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
            return;
        }
        importador.DeleteObserver(&progresso);
        progresso.close();
    }
    if (comErros) {
        if (MostrarErros)
            MostrarErros(importador);
        return;
    }
    try {
        importador.salvar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    KVWindows::MessageBox(u"O processo de Importação foi concluído com Sucesso !"_s, u"Concluído"_s, KVMsg::IconInformation);
    TKVfrmDialogWH::btnOKClick();
}
