/*
 * Imports interchange entries from a delimited text file in one pass: read and decode the file,
 * parse it, show the lines for confirmation, then save. Options and file name come from the base
 * dialog, and parsing and saving are done by TIntercambioImportacao. Nothing is saved unless the
 * file has no errors and the user confirms the lines.
 */
#include "financial/ui/intercambio/frm_importar_intercambio.h"

#include "entities/model/foltra_lib.h"
#include "financial/intercambio/intercambio_importacao.h"
#include "financial/ui/aviso_importacao.h"
#include "financial/ui/intercambio/frm_importar_intercambio_erro.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmImportarIntercambio::TFrmImportarIntercambio(QWidget *parent)
    : TFrmImportarIntercambioOpcoes(
          u"Esta rotina importa o Intercâmbio a partir de um arquivo. O Arquivo deverá estar em formato texto "
          u"com os campos separados por \";\". Os dados já lançados serão excluídos."_s,
          u"Se houver mais de um lançamento para a mesma operadora, somar automaticamente"_s,
          116,
          parent)
{
    setObjectName(u"TFrmImportarIntercambio"_s);
    setWindowTitle(u"Importar Intercâmbio"_s);
    m_pbImportacao = KVWidgets::Named(new QProgressBar(ClientArea()), u"pbImportacao"_s);
    m_pbImportacao->setValue(0);
    Corpo()->addWidget(m_pbImportacao);
    EscolherArquivoCom(u"Arquivos de Texto|*.txt;*.csv"_s, QString(), u"Arquivo de Intercâmbio"_s);
}

// Closes with mrOk only after a completed import. Otherwise the dialog stays open, so another file
// or option can be tried.
void TFrmImportarIntercambio::btnOKClick()
{
    if (Importar())
        done(KVModalResult::mrOk);
}

// Returns true only when the entries were saved; each earlier exit has told the user why or
// follows from the lines window, and gives false.
bool TFrmImportarIntercambio::Importar()
{
    const QString nome = NomeArquivo().trimmed();
    if (nome.isEmpty()) {
        KVWindows::MessageBox(u"Informe o nome do arquivo a ser importado !"_s, u"Atenção"_s, KVMsg::IconWarning);
        return false;
    }
    // isFile() is false for a folder as well as for a missing path.
    if (!QFileInfo(nome).isFile()) {
        KVWindows::MessageBox(u"O arquivo \""_s + nome + u"não foi encontrado !"_s, u"Atenção"_s, KVMsg::IconWarning);
        return false;
    }
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        KVWindows::MessageBox(u"Não foi possível abrir o arquivo, verifique se o mesmo não está em uso !"_s,
                              u"Aviso"_s,
                              KVMsg::IconWarning);
        return false;
    }
    const QString texto = TIntercambioImportacao::Decodificar(arquivo.readAll());
    // The text is already in memory, so the file is not held open while the user looks at the
    // lines.
    arquivo.close();

    TIntercambioImportacao importacao;
    // If neither option is marked, both kinds are imported.
    importacao.Conteudo = SomenteAReceber() ? TIntercambioConteudo::SomenteAReceber
                          : SomenteAPagar() ? TIntercambioConteudo::SomenteAPagar
                                            : TIntercambioConteudo::Todos;
    importacao.PrimeiraLinhaCabecalho = PrimeiraLinhaCabecalho();
    importacao.SomarAutomatico = SomarAutomatico();
    // Set before Ler so that it can report during the reading. ProcessMessages lets the window
    // repaint while the work runs on the same thread.
    importacao.Progresso = [this](int posicao, int total) {
        m_pbImportacao->setMaximum(total);
        m_pbImportacao->setValue(posicao);
        KVUserInterface::Current().ProcessMessages();
    };
    importacao.Ler(texto);
    m_pbImportacao->setValue(m_pbImportacao->maximum());

    // The lines are shown even without errors, as this window is where the user confirms the
    // import. With errors it opens on the faulty lines only and its finish button is disabled.
    TFrmImportarIntercambioErro janela(importacao.Linhas(), this);
    janela.SetQtdErros(importacao.QtdErros());
    if (importacao.QtdErros() > 0) {
        AvisoImportacao::ArquivoComErros();
        janela.SetSomenteErros(true);
        janela.SetConcluirHabilitado(false);
    }
    // The error count is tested again besides the window's result, so a file with errors is not
    // saved even if the window returns mrOk.
    if (ExecutarDialogo(janela) != KVModalResult::mrOk || importacao.QtdErros() > 0) {
        m_pbImportacao->setValue(0);
        return false;
    }
    try {
        // An exception from saving becomes a message and a false result, with the bar back at zero
        // for the next attempt.
        importacao.Gravar();
    } catch (const std::exception &e) {
        m_pbImportacao->setValue(0);
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    // Reset before the message, which blocks until it is closed.
    m_pbImportacao->setValue(0);
    KVWindows::MessageBox(
        u"O processo de Importação de Intercâmbio foi concluído com Sucesso !"_s, u"Concluído"_s, KVMsg::IconWarning);
    return true;
}
