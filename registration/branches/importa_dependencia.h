#pragma once
// Reads a branch file (see TExportaDependencia) and, when every line is sound,
// replaces the branches and phones of the current operator and quarter with it in
// one transaction. Invalid lines, and phones whose CNPJ has no branch line in the
// file, are kept in the error list and nothing is written.
#include "entities/registration/dependencia_entity.h"
#include "framework/files/zq_importa_csv_trimestre.h"
#include "framework/files/zq_importa_erro.h"

#include <QString>
#include <memory>

class TImportaDependencia : public TZQImportaCSVTrimestre {
public:
    TImportaDependencia();
    ~TImportaDependencia() override;

    // True when the section was replaced; false when the import was cancelled or the
    // file had errors (listed in ImportaErro()). A line shorter than its record kind
    // needs, a file that cannot be opened and a database error raise EKVError; nothing
    // is written then.
    bool Executar(const QString &NomeArquivo);

    TZQImportaErro &ImportaErro() { return *m_zqImportaErro; }

private:
    std::unique_ptr<TDependenciaBLL> m_dependenciaBLL;
    std::unique_ptr<TDependencia_TelefoneBLL> m_dependencia_TelefoneBLL;
    std::unique_ptr<TZQImportaErro> m_zqImportaErro;
};
