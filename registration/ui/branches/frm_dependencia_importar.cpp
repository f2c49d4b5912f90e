#include "registration/ui/branches/frm_dependencia_importar.h"

#include "entities/model/foltra_lib.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/zq_frm_importa_erro.h"
#include "registration/branches/importa_dependencia.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace Qt::StringLiterals;

TFrmDependenciaImportar::TFrmDependenciaImportar(QWidget *parent) : QWizard(parent)
{
    setWindowTitle(u"Dependências - Importar"_s);
    setWizardStyle(QWizard::ModernStyle);
    setButtonText(QWizard::NextButton, u"Próximo"_s);
    setButtonText(QWizard::BackButton, u"Voltar"_s);
    setButtonText(QWizard::FinishButton, u"Concluir"_s);
    setButtonText(QWizard::CancelButton, u"Cancelar"_s);

    auto *bemVindo = new QWizardPage(this);
    bemVindo->setTitle(u"Bem Vindo"_s);
    bemVindo->setSubTitle(u"Esta rotina importa o quadro de Depências a partir de um arquivo "_s);
    auto *l = new QVBoxLayout(bemVindo);
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, bemVindo);
    auto *g = new QVBoxLayout(grupo);
    auto *csv = new QRadioButton(u"CSV"_s, grupo);
    csv->setChecked(true);
    g->addWidget(csv);
    lblLayout = new QLabel(u"<a href=\"#\">Exibir Layout</a>"_s, grupo);
    lblLayout->setObjectName(u"lblLayout"_s);
    g->addWidget(lblLayout);
    l->addWidget(grupo);
    l->addWidget(new QLabel(u"Nome Arquivo:"_s, bemVindo));
    auto *arq = new QHBoxLayout;
    edtNomeArquivo = new QLineEdit(bemVindo);
    edtNomeArquivo->setObjectName(u"edtNomeArquivo"_s);
    btnArquivo = new QPushButton(u"..."_s, bemVindo);
    arq->addWidget(edtNomeArquivo, 1);
    arq->addWidget(btnArquivo);
    l->addLayout(arq);
    chkCabecalho = new QCheckBox(u"Primeira linha cabecalho"_s, bemVindo);
    chkCabecalho->setObjectName(u"chkCabecalho"_s);
    l->addWidget(chkCabecalho);
    l->addStretch(1);
    addPage(bemVindo);

    auto *concluir = new QWizardPage(this);
    concluir->setTitle(u"Concluir"_s);
    concluir->setSubTitle(u"Clique no botão concluir para importar os dados"_s);
    auto *c = new QVBoxLayout(concluir);
    c->addWidget(new QLabel(u"Clique em Concluir"_s, concluir));
    addPage(concluir);

    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        const QString nome = KVUserInterface::Current().OpenDialog(u"Arquivos de Texto (*.csv)|*.csv"_s, u"csv"_s,
                                                                   QString(), u"Abrir"_s, QString());
        if (!nome.isEmpty())
            edtNomeArquivo->setText(nome);
    });
    // The help page on the file's layout: entry 104 of the link catalogue.
    connect(lblLayout, &QLabel::linkActivated, this, [] { TKVWeb::OpenURL(TFOLTRALib::GetURL(104)); });
    MostrarErros = [this](TImportaDependencia &imp) {
        TZQFrmImportaErro janela(this);
        janela.ImportaErro = &imp.ImportaErro();
        janela.FileName = imp.NomeArquivo();
        janela.exec();
    };
}

bool TFrmDependenciaImportar::validateCurrentPage()
{
    const QString nome = edtNomeArquivo->text().trimmed();
    if (currentId() == 0) {
        if (nome.isEmpty()) {
            KVWindows::MessageBox(u"Informe o arquivo que deseja importar"_s, u"Arquivo não informado"_s,
                                  KVMsg::IconWarning);
            return false;
        }
        if (!QFileInfo(nome).isFile()) {
            KVWindows::MessageBox(u"O Arquivo informado não existe.\n\n"_s + nome, u"Arquivo Não Encontrado"_s,
                                  KVMsg::IconWarning);
            return false;
        }
        return true;
    }
    TImportaDependencia importador;
    importador.PrimeiraLinhaCabecalho = chkCabecalho->isChecked();
    try {
        if (!importador.Executar(nome)) {
            if (importador.ImportaErro().HasError() && MostrarErros)
                MostrarErros(importador);
            return false;
        }
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Importar"_s, KVMsg::IconWarning);
        return false;
    }
    KVWindows::MessageBox(u"A importação do arquivo foi concluída com sucesso"_s, u"Importação Concluída"_s,
                          KVMsg::IconInformation);
    return true;
}
