#include "financial/ui/crc/frm_creditos_debitos_crc_importar.h"

#include "financial/crc/importa_creditos_debitos_crc.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/zq_frm_importa_erro.h"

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

namespace {

QWizardPage *crcPagina(QWizard *wizard, const QString &titulo, const QString &descricao, const QString &imagem)
{
    auto *p = new QWizardPage(wizard);
    p->setTitle(titulo);
    p->setSubTitle(descricao);
    if (KVRes::HasImage(imagem))
        p->setPixmap(QWizard::LogoPixmap, KVRes::LoadIcon(imagem).pixmap(32, 32));
    return p;
}

} // namespace

QString TFrmCreditosDebitosCRCImportar::TextoLayout()
{
    return u"Arquivo texto (.csv), um registro por linha, campos separados por \";\":\n\n"
           "1 - Registro ANS da operadora (6 dígitos)\n"
           "2 a 10 - Valores do Campo2 ao Campo10, com vírgula decimal e sem separador de milhar (ex.: 1234,56); "
           "campo vazio vale 0\n\n"
           "Campos após o décimo são ignorados."_s;
}

TFrmCreditosDebitosCRCImportar::TFrmCreditosDebitosCRCImportar(QWidget *parent) : QWizard(parent)
{
    setObjectName(u"TFrmCreditosDebitosCRCImportar"_s);
    setWindowTitle(u"Créditos e Débitos CRC - Importar"_s);
    setWizardStyle(QWizard::ModernStyle);
    KVWindows::SetDefaultWizardControl(this);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    resize(560, 400);

    QWizardPage *bemVindo = crcPagina(this, u"Bem Vindo"_s,
                                      u"Esta rotina importa o quadro de Créditos e Débitos CRC a partir de um arquivo"_s,
                                      u"KV_FILEIMPORT32"_s);
    auto *l = new QVBoxLayout(bemVindo);
    auto *grupo = new QGroupBox(u" Tipo Arquivo "_s, bemVindo);
    auto *g = new QHBoxLayout(grupo);
    auto *csv = new QRadioButton(u"CSV"_s, grupo);
    csv->setChecked(true);
    g->addWidget(csv);
    g->addStretch(1);
    lblExibirLayout = new QLabel(u"<a href=\"layout\">Exibir Layout</a>"_s, grupo);
    lblExibirLayout->setObjectName(u"lblExibirLayout"_s);
    connect(lblExibirLayout, &QLabel::linkActivated, this,
            [] { KVWindows::MessageBox(TextoLayout(), u"Layout do Arquivo"_s, KVMsg::IconInformation); });
    g->addWidget(lblExibirLayout);
    l->addWidget(grupo);
    l->addWidget(new QLabel(u"Nome Arquivo:"_s, bemVindo));
    auto *arq = new QHBoxLayout;
    edtNomeArquivo = new QLineEdit(bemVindo);
    edtNomeArquivo->setObjectName(u"edtNomeArquivo"_s);
    btnArquivo = new QPushButton(u"..."_s, bemVindo);
    btnArquivo->setObjectName(u"btnArquivo"_s);
    btnArquivo->setMaximumWidth(30);
    arq->addWidget(edtNomeArquivo, 1);
    arq->addWidget(btnArquivo);
    l->addLayout(arq);
    chkCabecalho = new QCheckBox(u"Primeira linha cabecalho"_s, bemVindo);
    chkCabecalho->setObjectName(u"chkCabecalho"_s);
    l->addWidget(chkCabecalho);
    l->addStretch(1);
    addPage(bemVindo);

    QWizardPage *concluir = crcPagina(this, u"Concluir"_s, u"Clique no botão concluir para importar os dados"_s,
                                      u"KV_fINISH32"_s);
    auto *c = new QVBoxLayout(concluir);
    c->addWidget(new QLabel(u"Clique em Concluir"_s, concluir));
    addPage(concluir);

    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        const QString nome = KVUserInterface::Current().OpenDialog(u"Arquivos de Texto (*.csv)|*.csv"_s, u"csv"_s,
                                                                   QString(), u"Abrir"_s, QString());
        if (!nome.isEmpty())
            edtNomeArquivo->setText(nome);
    });
    MostrarErros = [this](TImportaCreditosDebitosCRC &imp) {
        TZQFrmImportaErro janela(this);
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.TituloRelatorio = u"Erros de Importação Débitos Créditos CRC"_s;
        janela.ImportaErro = &imp.ImportaErro();
        janela.FileName = imp.NomeArquivo();
        janela.exec();
    };
}

bool TFrmCreditosDebitosCRCImportar::validateCurrentPage()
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
    return importar(nome);
}

bool TFrmCreditosDebitosCRCImportar::importar(const QString &nome)
{
    TImportaCreditosDebitosCRC importador;
    importador.PrimeiraLinhaCabecalho = chkCabecalho->isChecked();
    bool importado = false;
    {
        TKVFrmProgress progresso(this);
        progresso.setAttribute(Qt::WA_DeleteOnClose, false);
        progresso.SetCaption(u"Importar Créditos e Débitos CRC"_s);
        progresso.SetText(u"Importado"_s);
        progresso.ShowProgress = false;
        progresso.ShowAnimateImage = true;
        progresso.setWindowModality(Qt::ApplicationModal);
        importador.AddObserver(&progresso);
        progresso.show();
        try {
            importado = importador.Executar(nome);
        } catch (const std::exception &e) {
            importador.DeleteObserver(&progresso);
            progresso.close();
            KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
            return false;
        }
        importador.DeleteObserver(&progresso);
        progresso.close();
    }
    if (!importado) {
        if (importador.ImportaErro().HasError() && MostrarErros)
            MostrarErros(importador);
        return false;
    }
    KVWindows::MessageBox(u"A importação do arquivo de Créditos e Débitos CRC foi concluído com sucesso."_s,
                          u"Importação Concluída"_s, KVMsg::IconInformation);
    return true;
}
