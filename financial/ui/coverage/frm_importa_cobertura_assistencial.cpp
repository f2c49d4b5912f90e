/*
 * Supplies the captions, filter and options of the generic file import dialog and runs the
 * coverage importer on the chosen file. Importar returns true only when the importer neither threw
 * nor recorded an error. Rejected lines go to the MostrarErros callback, while exceptions are
 * shown as a message, so the two kinds of failure reach the user differently.
 */
#include "financial/ui/coverage/frm_importa_cobertura_assistencial.h"

#include "financial/coverage/importar_cobertura_assistencial.h"
#include "financial/ui/aviso_importacao.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"

using namespace Qt::StringLiterals;

const char *TFrmImportaCoberturaAssistencial::ConfiguracaoLayout() { return "ImportaCoberturaAssistencial/Layout"; }

TFrmImportaCoberturaAssistencial::TFrmImportaCoberturaAssistencial(QWidget *parent)
    : TZQFrmImportaArquivo(
          {u"TFrmImportaCoberturaAssistencial"_s,
           u"Importar Cobertura Assistencial"_s,
           {540, 240},
           u"Esta rotina importa a Cobertura Assistencial a partir de um arquivo texto com os campos separados por \";\"."_s,
           u"<a href=\"#\">Exibir Layout do arquivo de Importação </a>"_s,
           u"Primeira linha do arquivo é cabecalho"_s,
           u"cbxPrimeiraLinhaCabecalho"_s,
           u"Arquivos de Texto (*.txt)|*.txt"_s,
           u"txt"_s,
           TZQImportaArquivoTextos::TPasta::Documentos,
           u"Arquivo importação de Cobertura Assistencial"_s,
           true},
          true,
          parent)
{
    // The default is set here and can be replaced from outside; it captures this, so it must not
    // be called after the dialog is gone.
    MostrarErros = [this](TImportarCoberturaAssistencial &imp) {
        MostrarErrosImportacao(this, imp.Erros(), NomeArquivo(), u"Erros de Importação da Cobertura Assistencial"_s);
    };
}

void TFrmImportaCoberturaAssistencial::ExibirLayout()
{
    TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout());
}

bool TFrmImportaCoberturaAssistencial::Importar(const QString &nome)
{
    try {
        // The quarter is read when the import starts, not when the dialog opens.
        TImportarCoberturaAssistencial importador(
            TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString());
        // Has to be set before Importar runs, or the header choice would come too late for this
        // file.
        importador.m_primeiraLinhaCabecalho = PrimeiraLinhaCabecalho();
        importador.Importar(nome);
        // Rejected lines do not arrive as an exception, so they must be asked for after the run.
        // The general notice comes first, then the list.
        if (importador.HasError()) {
            AvisoImportacao::ArquivoComErros();
            if (MostrarErros)
                MostrarErros(importador);
            return false;
        }
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    return true;
}
