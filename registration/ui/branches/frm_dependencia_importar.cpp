/*
 * Runs the branch import as a wizard: the base class gets its texts from kTextos and calls back
 * into Importar with the chosen file name. Importar hands the file to TImportaDependencia and
 * returns true only when the import succeeded. Errors recorded for the file go to MostrarErros,
 * and exceptions go to a message box.
 */
#include "registration/ui/branches/frm_dependencia_importar.h"

#include "entities/model/foltra_lib.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "registration/branches/importa_dependencia.h"

using namespace Qt::StringLiterals;

namespace {

// clang-format off
const TZQImportaArquivoTextos kTextos{.Nome = u"TFrmDependenciaImportar"_s, .Titulo = u"Dependências - Importar"_s,
    .Tamanho = QSize(), .Cabecalho = u"Esta rotina importa o quadro de Depências a partir de um arquivo "_s,
    .Layout = u"<a href=\"#\">Exibir Layout</a>"_s,
    .PrimeiraLinha = u"Primeira linha cabecalho"_s, .NomePrimeiraLinha = u"chkCabecalho"_s,
    .Filtro = u"Arquivos de Texto (*.csv)|*.csv"_s, .Extensao = u"csv"_s,
    .Pasta = TZQImportaArquivoTextos::TPasta::Nenhuma, .TituloAbrir = u"Abrir"_s};
// clang-format on

} // namespace

TFrmDependenciaImportar::TFrmDependenciaImportar(QWidget *parent)
    : TZQWizardImportaArquivo(kTextos, TAparencia{.NomeLayout = u"lblLayout"_s}, parent)
{
    setButtonText(QWizard::NextButton, u"Próximo"_s);
    setButtonText(QWizard::BackButton, u"Voltar"_s);
    setButtonText(QWizard::FinishButton, u"Concluir"_s);
    setButtonText(QWizard::CancelButton, u"Cancelar"_s);
    MostrarErros = [this](TImportaDependencia &imp) {
        MostrarErrosImportacao(this, imp.ImportaErro(), imp.NomeArquivo());
    };
}

// The help page on the file's layout: entry 104 of the link catalogue.
void TFrmDependenciaImportar::ExibirLayout() { TKVWeb::OpenURL(TFOLTRALib::GetURL(104)); }

bool TFrmDependenciaImportar::Importar(const QString &nome)
{
    // The importer and its error list live only until Importar returns, so MostrarErros must be
    // done with the reference by then.
    TImportaDependencia importador;
    // Must be set before Executar, which does the whole import in one call.
    importador.PrimeiraLinhaCabecalho = PrimeiraLinhaCabecalho();
    try {
        if (!importador.Executar(nome)) {
            // A failure with no recorded error returns false silently. MostrarErros is tested
            // because calling an empty std::function throws.
            if (importador.ImportaErro().HasError() && MostrarErros)
                MostrarErros(importador);
            return false;
        }
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Importar"_s, KVMsg::IconWarning);
        return false;
    }
    KVWindows::MessageBox(
        u"A importação do arquivo foi concluída com sucesso"_s, u"Importação Concluída"_s, KVMsg::IconInformation);
    return true;
}
