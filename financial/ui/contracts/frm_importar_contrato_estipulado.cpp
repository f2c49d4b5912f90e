/*
 * Imports stipulated contracts from a text file in two stages: the importer first reads the whole
 * file, and salvar() runs only if that reported no errors. Exceptions from either stage appear in
 * a message box, while errors found in the lines go to MostrarErros. Importar returns true only
 * after salvar() has finished, so false means that the import did not complete.
 */
#include "financial/ui/contracts/frm_importar_contrato_estipulado.h"

#include "financial/contracts/importa_contrato_estipulado.h"
#include "financial/ui/progresso_importacao.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"

using namespace Qt::StringLiterals;

const char *TFrmImportarContratoEstipulado::ConfiguracaoLayout() { return "ImportaContratoEstipulado/Layout"; }

TFrmImportarContratoEstipulado::TFrmImportarContratoEstipulado(QWidget *parent)
    : TZQFrmImportaArquivo(
          {u"TFrmImportarContratoEstipulado"_s,
           u"Importar Contratos Estipulados"_s,
           {540, 250},
           u"Esta rotina importa o Contrato Estipulado a partir de um arquivo. O Arquivo deverá estar "
           "em formato texto com os campos separados por \";\". Os dados já lançados serão excluídos."_s,
           u"<a href=\"#\">Exibir Layout do arquivo de Importação</a>"_s,
           u"1ª Linha cabeçalho"_s,
           u"cbxCabecalho"_s,
           u"Arquivos de Texto (*.txt)|*.txt|Arquivos de Texto (*.csv)|*.csv"_s,
           u"txt"_s,
           TZQImportaArquivoTextos::TPasta::Documentos,
           u"Importação de Contrato Estipulado"_s,
           true},
          true,
          parent)
{
    // Default reporter, which lists the importer's errors with the file name; whoever creates the
    // dialog can assign another function before the import runs.
    MostrarErros = [this](TImportaContratoEstipulado &imp) {
        MostrarErrosImportacao(this, imp.Erros(), NomeArquivo(), u"Erros de Importação Contrato Estipulado"_s);
    };
}

void TFrmImportarContratoEstipulado::ExibirLayout()
{
    TZQFrmImportaBalancete::ExibirLayoutConfigurado(ConfiguracaoLayout());
}

bool TFrmImportarContratoEstipulado::Importar(const QString &nome)
{
    TImportaContratoEstipulado importador(PrimeiraLinhaCabecalho());
    bool comErros = false;
    try {
        // The progress object lives only inside this try block, so it is destroyed before an error
        // box or the error list appears, also when Importar throws.
        TProgressoImportacao progresso(
            this, importador, u"Importando Contrato Estipulado"_s, u"Registros Importados: "_s);
        comErros = importador.Importar(nome);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    if (comErros) {
        // An empty MostrarErros is allowed: the errors are then not shown, but the import still
        // ends here without saving.
        if (MostrarErros)
            MostrarErros(importador);
        return false;
    }
    try {
        // The same importer object is used for reading and saving, since it carries what was read
        // from the file.
        importador.salvar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return false;
    }
    return true;
}
