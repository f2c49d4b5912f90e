/*
 * Runs the import of a ';'-separated file of eventual intercâmbio with the options picked in the
 * base dialog. On OK the choices are copied to an importer, which reads the file while a progress
 * window observes it. Its error count then decides between a closing message and the list of lines
 * in error. A missing file or an exception leaves the dialog open for another try; otherwise
 * AoImportar hears which type to show and the dialog closes.
 */
#include "financial/ui/intercambio/frm_importar_intercambio_eventual.h"

#include "entities/model/foltra_lib.h"
#include "financial/intercambio/importa_intercambio_eventual.h"
#include "financial/ui/intercambio/frm_importar_intercambio_erro.h"
#include "financial/ui/intercambio/intercambio_janela.h"
#include "framework/files/kv_patterns.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_frm_progress.h"
#include "framework/ui/kv_frm_progress_base.h"
#include "framework/ui/kv_frm_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

// The texts and the layout key go to the base, whose constructor also creates the file button that
// EscolherArquivoCom connects, so that call has to stay in the body. The file dialog starts in the
// program's folder.
TFrmImportarIntercambioEventual::TFrmImportarIntercambioEventual(QWidget *parent)
    : TFrmImportarIntercambioOpcoes(
          u"Esta rotina importa o Intercâmbio Eventual a partir de um arquivo. O Arquivo deverá estar em "
          u"formato texto com os campos separados por \";\". Os dados já lançados serão excluídos."_s,
          u"Se houver mais de um lançamento para a mesma operadora, totalizar automaticamente"_s,
          117,
          parent)
{
    setObjectName(u"TFrmImportarIntercambioEventual"_s);
    setWindowTitle(u"Importar Intercâmbio Eventual"_s);
    EscolherArquivoCom(u"Arquivos de Texto (*.txt)|*.txt|Arquivos de Texto (*.csv)|*.csv"_s,
                       QCoreApplication::applicationDirPath(),
                       u"Arquivo de Intercâmbio Eventual"_s);
}

void TFrmImportarIntercambioEventual::btnOKClick()
{
    // isFile is false for an empty name, a missing path and a folder alike, so each of them stops
    // here before an importer exists.
    const QString nome = NomeArquivo();
    if (!QFileInfo(nome).isFile()) {
        KVWindows::MessageBox(u"O Arquivo não foi encontrado."_s, u"Erro"_s, KVMsg::IconWarning);
        return;
    }
    // Declared outside the try because its lines and counts are read after the import has ended.
    TImportaIntercambioEventual importador;
    importador.PrimeiraLinhaCabecalho = PrimeiraLinhaCabecalho();
    importador.TotalizarAutomatico = SomarAutomatico();
    importador.ImportarReceber = SomenteAReceber();
    importador.ImportarPagar = SomenteAPagar();
    try {
        // Owned inside the try, so an exception destroys the progress window before the handler
        // shows its message.
        auto progresso = std::make_unique<TKVFrmProgress>(this);
        progresso->SetCaption(u"Importando Intercâmbio"_s);
        progresso->SetText(u"Registros Importados: "_s);
        progresso->EnableModalMode();
        progresso->show();
        {
            // The inner block ends the observer before modal mode is turned off, while the
            // importer and the progress window both still exist.
            const TScopedObserver observando(importador, *progresso);
            importador.Importar(nome);
        }
        progresso->DisableModalMode();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(u"Ocorreu um erro durante o processo de importação. \n"_s + QString::fromUtf8(e.what()),
                              u"Erro"_s,
                              KVMsg::IconWarning);
        return;
    }
    if (importador.QtdErros() == 0) {
        KVWindows::MessageBox(
            u"O processo de Importação foi concluído com Sucesso !"_s, u"Concluído"_s, KVMsg::IconWarning);
    } else {
        TFrmImportarIntercambioErro janela(importador.VTable(), this);
        // The error window starts at zero and does not count by itself.
        janela.SetQtdErros(importador.QtdErros());
        KVWindows::MessageBox(u"Foram encontrados "_s + TKVCurrency::FromInteger(importador.QtdErros()).ToString(0) +
                                  u" erros que não permitem a importação.\nVocê deve corrigir o arquivo."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
        janela.SetSomenteErros(true);
        // With the confirm button disabled, the window serves for reading and printing, and its
        // result is not used.
        janela.SetConcluirHabilitado(false);
        ExecutarDialogo(janela);
    }
    // A single chosen direction names the type. With both directions, receivables win when there
    // are some: 3 receivable and 2 payable rows give "R", while 0 receivable rows give "P".
    const QString tipo = SomenteAPagar()               ? u"P"_s
                         : SomenteAReceber()           ? u"R"_s
                         : importador.QtdReceber() > 0 ? u"R"_s
                                                       : u"P"_s;
    // The callback is optional, and calling an empty std::function would throw. It runs before
    // done, while the dialog is still open.
    if (AoImportar)
        AoImportar(tipo);
    done(KVModalResult::mrOk);
}
