#include "financial/ui/coverage/frm_importa_cobertura_assistencial.h"

#include "financial/coverage/importar_cobertura_assistencial.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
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

const char *TFrmImportaCoberturaAssistencial::ConfiguracaoLayout() { return "ImportaCoberturaAssistencial/Layout"; }

TFrmImportaCoberturaAssistencial::TFrmImportaCoberturaAssistencial(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TFrmImportaCoberturaAssistencial"_s);
    // Its creator owns it (on the stack or in a pointer), not the close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(u"Importar Cobertura Assistencial"_s);
    resize(540, 240);
    SetTextHeader(u"Esta rotina importa a Cobertura Assistencial a partir de um arquivo texto com os campos separados por \";\"."_s);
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
    cbxPrimeiraLinhaCabecalho = new QCheckBox(u"Primeira linha do arquivo é cabecalho"_s, ClientArea());
    cbxPrimeiraLinhaCabecalho->setObjectName(u"cbxPrimeiraLinhaCabecalho"_s);
    area->addWidget(cbxPrimeiraLinhaCabecalho);
    lblLayout = new QLabel(u"<a href=\"#\">Exibir Layout do arquivo de Importação </a>"_s, ClientArea());
    lblLayout->setObjectName(u"lblLayout"_s);
    area->addWidget(lblLayout);
    area->addStretch(1);
    connect(btnArquivo, &QPushButton::clicked, this, &TFrmImportaCoberturaAssistencial::btnArquivoClick);
    connect(lblLayout, &QLabel::linkActivated, this, &TFrmImportaCoberturaAssistencial::lblLayoutClick);
    QTimer::singleShot(0, edtNomeArquivo, qOverload<>(&QWidget::setFocus));
    MostrarErros = [this](TImportarCoberturaAssistencial &imp) {
        TZQFrmImportaErro janela(this);
        janela.setWindowTitle(u"Erros de Importação"_s);
        janela.TituloRelatorio = u"Erros de Importação da Cobertura Assistencial"_s;
        janela.ImportaErro = &imp.Erros();
        janela.FileName = edtNomeArquivo->text().trimmed();
        janela.exec();
    };
}

void TFrmImportaCoberturaAssistencial::btnArquivoClick()
{
    const QString nome = KVUserInterface::Current().OpenDialog(
        u"Arquivos de Texto (*.txt)|*.txt"_s, u"txt"_s, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        u"Arquivo importação de Cobertura Assistencial"_s, edtNomeArquivo->text());
    if (!nome.isEmpty())
        edtNomeArquivo->setText(nome);
}

void TFrmImportaCoberturaAssistencial::lblLayoutClick() { TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout()); }

void TFrmImportaCoberturaAssistencial::btnOKClick()
{
    const QString nome = edtNomeArquivo->text().trimmed();
    const QString erro = KVWindows::ValidNameFile(nome);
    if (!erro.isEmpty()) {
        KVWindows::MessageBox(erro, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    try {
        TImportarCoberturaAssistencial importador(
            TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString());
        importador.FPrimeiraLinhaCabecalho = cbxPrimeiraLinhaCabecalho->isChecked();
        importador.Importar(nome);
        if (importador.HasError()) {
            KVWindows::MessageBox(u"Existem erros que não permitem a importação, você deve corrigir o arquivo."_s,
                                  u"Atenção"_s, KVMsg::IconWarning);
            if (MostrarErros)
                MostrarErros(importador);
            return;
        }
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    KVWindows::MessageBox(u"O processo de Importação foi concluído com Sucesso !"_s, u"Concluído"_s, KVMsg::IconInformation);
    TKVfrmDialogWH::btnOKClick();
}
