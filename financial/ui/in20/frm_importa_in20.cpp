/*
 * Runs an IN 20 import in two stages: the importer first reads the file and collects its failing
 * lines, and Salvar is called only if there were none. Importar returns true just when both stages
 * succeed; a failed read, failing lines or a failed save give false. Failing lines are handed to
 * MostrarErros, which opens the error window by default.
 */
#include "financial/ui/in20/frm_importa_in20.h"

#include "financial/in20/importa_in20.h"
#include "financial/ui/aviso_importacao.h"
#include "financial/ui/in20/frm_importa_in20_erro.h"
#include "financial/ui/progresso_importacao.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"

using namespace Qt::StringLiterals;

const char *TfrmImportaIN20::ConfiguracaoLayout() { return "ImportaIN20/Layout"; }

TfrmImportaIN20::TfrmImportaIN20(QWidget *parent)
    : TZQFrmImportaArquivo({u"TfrmImportaIN20"_s,
                            u"Importar IN 20"_s,
                            {520, 230},
                            u"Esta rotina importa a IN 20 a partir de um arquivo em texto com os campos separados por "
                            "\";\"."_s,
                            u"<a href=\"#\">Exibir Layout do arquivo de Importação </a>"_s,
                            QString(),
                            QString(),
                            u"Arquivos de Texto (*.txt)|*.txt|Arquivos de Texto (*.csv)|*.csv"_s,
                            u"txt"_s,
                            TZQImportaArquivoTextos::TPasta::Programa,
                            u"Arquivo importação IN 20"_s,
                            false},
                           false,
                           parent)
{
    // The error window borrows the importer's error list by pointer. That holds because exec
    // blocks while the importer is still alive in Importar.
    MostrarErros = [this](TImportaIN20 &imp) {
        TFrmImportaIN20Erro janela(this);
        janela.ImportaErro = &imp.Erros();
        janela.FileName = NomeArquivo();
        janela.exec();
    };
}

void TfrmImportaIN20::ExibirLayout() { TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout()); }

bool TfrmImportaIN20::Importar(const QString &nome)
{
    TImportaIN20 importador;
    // Stays false when reading throws, so the check after the block leaves without a further
    // message.
    bool lido = false;
    {
        // The message of a failed read shows over the progress window.
        TProgressoImportacao progresso(this, importador, u"Importando IN 20"_s, u"Registros Importados: "_s);
        try {
            lido = importador.Importar(nome);
        } catch (const std::exception &e) {
            KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        }
    }
    if (!lido)
        return false;
    // The progress window is already gone here, as its block has ended, so it does not cover the
    // notice or the error list.
    if (importador.HasError()) {
        AvisoImportacao::ArquivoComErros();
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
    return true;
}
