#include "financial/ui/in20/frm_importa_in20.h"

#include "financial/in20/importa_in20.h"
#include "financial/ui/in20/frm_importa_in20_erro.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const char *TfrmImportaIN20::ConfiguracaoLayout() { return "ImportaIN20/Layout"; }

TfrmImportaIN20::TfrmImportaIN20(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setObjectName(u"TfrmImportaIN20"_s);
    setWindowTitle(u"Importar IN 20"_s);
    resize(520, 230);
    SetTextHeader(u"Esta rotina importa a IN 20 a partir de um arquivo em texto com os campos separados por \";\"."_s);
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
    lblLayout = new QLabel(u"<a href=\"#\">Exibir Layout do arquivo de Importação </a>"_s, ClientArea());
    lblLayout->setObjectName(u"lblLayout"_s);
    area->addWidget(lblLayout);
    area->addStretch(1);
    connect(lblLayout, &QLabel::linkActivated, this,
            [] { TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout()); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        const QString nome = KVUserInterface::Current().OpenDialog(
            u"Arquivos de Texto (*.txt)|*.txt|Arquivos de Texto (*.csv)|*.csv"_s, u"txt"_s,
            QCoreApplication::applicationDirPath(), u"Arquivo importação IN 20"_s, QString());
        if (!nome.isEmpty())
            edtNomeArquivo->setText(nome);
    });
    MostrarErros = [this](TImportaIN20 &imp) {
        TFrmImportaIN20Erro janela(this);
        janela.ImportaErro = &imp.Erros();
        janela.FileName = edtNomeArquivo->text();
        janela.exec();
    };
}

void TfrmImportaIN20::btnOKClick()
{
    const QString nome = edtNomeArquivo->text().trimmed();
    const QString erro = KVWindows::ValidNameFile(nome);
    if (!erro.isEmpty()) {
        KVWindows::MessageBox(erro, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    if (importar(nome))
        TKVfrmDialogWH::btnOKClick();
}

bool TfrmImportaIN20::importar(const QString &nome)
{
    TImportaIN20 importador;
    bool lido = false;
    {
        TKVFrmProgress progresso(this);
        progresso.SetCaption(u"Importando IN 20"_s);
        progresso.SetText(u"Registros Importados: "_s);
        progresso.setWindowModality(Qt::ApplicationModal);
        importador.AddObserver(&progresso);
        progresso.show();
        try {
            lido = importador.Importar(nome);
        } catch (const std::exception &e) {
            KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        }
        importador.DeleteObserver(&progresso);
        progresso.close();
    }
    if (!lido)
        return false;
    if (importador.HasError()) {
        KVWindows::MessageBox(u"Existem erros que não permitem a importação, você deve corrigir o arquivo."_s,
                              u"Atenção"_s, KVMsg::IconWarning);
        if (MostrarErros)
            MostrarErros(importador);
        return false;
    }
    try {
        importador.Salvar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    KVWindows::MessageBox(u"O processo de Importação foi concluído com Sucesso !"_s, u"Concluído"_s,
                          KVMsg::IconInformation);
    return true;
}
