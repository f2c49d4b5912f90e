#pragma once
// Import of the whole IN 20 quadro of the current operator and quarter from a
// ';'-separated text file: type 1 lines are the tax accounts (Tributo_Conta), type 2
// lines the discrimination rows of those accounts (Tributo_Saldo), in any order.
// Every line is checked first; the rows are stored only when none failed.
#include "entities/quadros/tributo_conta_base_entity.h"
#include "financial/in20/tributo_saldo_base_entity.h"
#include "framework/files/kv_patterns.h"

#include <QString>
#include <memory>
#include <vector>

class TTextFieldDef;
class TZQImportaErro;

class TImportaIN20 : public TSubject {
public:
    TImportaIN20();
    ~TImportaIN20() override;

    // Reads the file into memory, recording every failing line. True when the file was
    // read to its end (with or without failing lines: see HasError); false when it could
    // not be opened or the user cancelled. A line with fewer fields than its record
    // type needs, or any other fault while reading, raises "Ocorreu um erro durante a
    // leitura do arquivo." with the file, the line number and the fault.
    bool Importar(const QString &NomeArquivo);
    // Replaces the quarter's rows of both tables with the rows read, in one transaction.
    void Salvar();

    bool HasError() const { return m_hasError; }
    TZQImportaErro &Erros() { return *m_tbErro; }

    struct TSaldoLido {
        TTributo_SaldoModel Model;
        int Linha = 0;
    };
    const std::vector<TTributo_ContaModel> &Contas() const { return m_tbTributo_Conta; }
    const std::vector<TSaldoLido> &Saldos() const { return m_tbTributo_Saldo; }

private:
    void lerLinha(const QStringList &values, const QString &linha, int numero);
    void lerConta(QStringList values, const QString &linha, int numero);
    void lerSaldo(QStringList values, const QString &linha, int numero);
    void registrarErro(int numero, const QString &mensagem, const QString &conteudo);
    // Raises EKVError when the record has fewer fields than its definitions; false, with
    // the line's error noted, when a field breaks its definition.
    bool camposConferem(QStringList &values, const TTextFieldDef &defs, const QString &linha, int numero);

    std::vector<TTributo_ContaModel> m_tbTributo_Conta;
    std::vector<TSaldoLido> m_tbTributo_Saldo;
    std::unique_ptr<TZQImportaErro> m_tbErro;
    bool m_hasError = false;
};
