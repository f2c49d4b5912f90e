/*
 * Wizard that imports the counterparts' amounts from a semicolon-separated file. Importar passes
 * the header choice to the importer, runs it under a progress display and then reports one of
 * three outcomes: an exception as a message, recorded errors through MostrarErros, or success. The
 * importer outlives the progress display, so its errors can still be listed after the display has
 * closed.
 */
#include "financial/ui/crc/frm_creditos_debitos_crc_importar.h"

#include "financial/crc/importa_creditos_debitos_crc.h"
#include "financial/ui/progresso_importacao.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_windows_widgets.h"

using namespace Qt::StringLiterals;

QString TFrmCreditosDebitosCRCImportar::TextoLayout()
{
    // This text is written by hand and not derived from the importer, so a change to the fields or
    // number format it reads must be repeated here.
    return u"Arquivo texto (.csv), um registro por linha, campos separados por \";\":\n\n"
           "1 - Registro ANS da operadora (6 dígitos)\n"
           "2 a 10 - Valores do Campo2 ao Campo10, com vírgula decimal e sem separador de milhar (ex.: 1234,56); "
           "campo vazio vale 0\n\n"
           "Campos após o décimo são ignorados."_s;
}

TFrmCreditosDebitosCRCImportar::TFrmCreditosDebitosCRCImportar(QWidget *parent)
    : TZQWizardImportaArquivo(
          {u"TFrmCreditosDebitosCRCImportar"_s,
           u"Créditos e Débitos CRC - Importar"_s,
           {560, 400},
           u"Esta rotina importa o quadro de Créditos e Débitos CRC a partir de um arquivo"_s,
           u"<a href=\"layout\">Exibir Layout</a>"_s,
           u"Primeira linha cabecalho"_s,
           u"chkCabecalho"_s,
           u"Arquivos de Texto (*.csv)|*.csv"_s,
           u"csv"_s,
           TZQImportaArquivoTextos::TPasta::Nenhuma,
           u"Abrir"_s,
           false},
          TAparencia{.Imagens = true, .LayoutAoLado = true, .BotaoEstreito = true, .NomeLayout = u"lblExibirLayout"_s},
          parent)
{
    KVWindows::SetDefaultWizardControl(this);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    // Can be replaced from outside; the default lists the importer's errors with the file name the
    // importer itself reports.
    MostrarErros = [this](TImportaCreditosDebitosCRC &imp) {
        MostrarErrosImportacao(
            this, imp.ImportaErro(), imp.NomeArquivo(), u"Erros de Importação Débitos Créditos CRC"_s);
    };
}

void TFrmCreditosDebitosCRCImportar::ExibirLayout()
{
    KVWindows::MessageBox(TextoLayout(), u"Layout do Arquivo"_s, KVMsg::IconInformation);
}

bool TFrmCreditosDebitosCRCImportar::Importar(const QString &nome)
{
    // Declared outside the try block because its errors are read after the block ends.
    TImportaCreditosDebitosCRC importador;
    importador.PrimeiraLinhaCabecalho = PrimeiraLinhaCabecalho();
    bool importado = false;
    try {
        // Lives only inside the try block, so it is destroyed before any message below appears,
        // including the one in the catch.
        TProgressoImportacao progresso(this,
                                       importador,
                                       u"Importar Créditos e Débitos CRC"_s,
                                       u"Importado"_s,
                                       TProgressoImportacao::TMostrar::Animacao);
        importado = importador.Executar(nome);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), windowTitle(), KVMsg::IconWarning);
        return false;
    }
    if (!importado) {
        // A run can end unsuccessfully with no recorded errors; it then returns false without a
        // message, as there is nothing to list.
        if (importador.ImportaErro().HasError() && MostrarErros)
            MostrarErros(importador);
        return false;
    }
    // Reached only when Executar returned true without throwing.
    KVWindows::MessageBox(u"A importação do arquivo de Créditos e Débitos CRC foi concluído com sucesso."_s,
                          u"Importação Concluída"_s,
                          KVMsg::IconInformation);
    return true;
}
