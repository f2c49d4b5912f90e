/*
 * Prepares an import run: the file's name and the current operator and quarter are stored, then
 * the reader is configured and opened, and the progress set to its start.
 */
#include "framework/files/zq_importa_csv_trimestre.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_text_file.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

void TZQImportaCSVTrimestre::IniciarLeitura(const QString &nomeArquivo, TKVDelimitedTextFile &arquivo)
{
    m_nomeArquivo = nomeArquivo;
    TKVApplication *app = TKVApplication::GetInstance();
    m_operadoraID = app->GetVar(KVAppVars::IdOperadora).toString();
    m_trimestreID = app->GetVar(KVAppVars::IdTrimestre).toString();
    arquivo.Delimiter = u';';
    arquivo.SkipBlankLines = true;
    arquivo.FirstLineIsHeader = PrimeiraLinhaCabecalho;
    if (!arquivo.Open())
        throw EKVError(u"Não foi possível abrir o arquivo. Verifique se ele não está aberto."_s);
    // Reached only with the file open; a failed open leaves the progress as it was.
    SubjectInfo().Max = 100;
    SubjectInfo().Position = 0;
}
