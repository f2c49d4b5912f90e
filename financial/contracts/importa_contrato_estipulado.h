#pragma once
// The import of the quarter's stipulated contracts from a ';'-separated text file,
// one counterpart per line (its ANS registration or CNPJ, then the billing). Every
// line is checked and its counterpart looked up; the quarter's rows are replaced by
// the accepted lines only when no line is in error, in one transaction.
#include "framework/files/kv_patterns.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <memory>
#include <vector>

class TZQImportaErro;

class TImportaContratoEstipulado : public TSubject {
public:
    struct TLinhaAceita {
        QString id_operadora_ans;
        QString cnpj;
        TKVCurrency valorReceber;
    };

    explicit TImportaContratoEstipulado(bool FirstLineIsHeader = false);
    ~TImportaContratoEstipulado() override;

    // Reads and checks the file; true when some line is in error. A fault while
    // reading raises "Ocorreu um erro durante a leitura do arquivo." with the file and
    // the fault.
    bool Importar(const QString &NomeArquivo);
    // Replaces the current operator's quarter rows by the accepted lines, each with
    // the next key; one transaction. Raises EKVError while any line is in error.
    void salvar() const;

    bool HasError() const { return m_hasError; }
    TZQImportaErro &Erros() { return *m_zqImportaErro; }
    const std::vector<TLinhaAceita> &Linhas() const { return m_tbTemp; }

private:
    void lerLinha(int numero, const QString &original);

    bool m_firstLineIsHeader = false;
    bool m_hasError = false;
    std::unique_ptr<TZQImportaErro> m_zqImportaErro;
    std::vector<TLinhaAceita> m_tbTemp;
};
