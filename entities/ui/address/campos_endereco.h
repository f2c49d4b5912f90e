#pragma once
// The address editors of a dialog (street, number, complement, district, municipality
// code, postal code) and what the dialogs that keep an address do with them alike: the
// row's columns into the editors and back, the address of a postal code from the API
// server, the municipality code as the list keeps it. Each dialog builds and lays out
// its own editors; this only reads and writes them.
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <utility>
#include <vector>

// The row's columns of an address.
struct TColunasEndereco {
    QString logradouro = QStringLiteral("endereco");
    QString numero = QStringLiteral("numero");
    QString complemento = QStringLiteral("complemento_endereco");
    QString bairro = QStringLiteral("bairro");
    QString municipio = QStringLiteral("id_municipio");
    QString cep = QStringLiteral("cep");
};

class TCamposEndereco {
public:
    // How the postal code's municipality is written: its first six digits (the list's
    // code), or the service's whole code for a dialog whose own rule shortens it.
    enum class TMunicipio { SeisDigitos, CodigoDoServico };

    QLineEdit *Logradouro = nullptr;
    QLineEdit *Numero = nullptr;
    QLineEdit *Complemento = nullptr;
    QLineEdit *Bairro = nullptr;
    QLineEdit *Municipio = nullptr;
    QLineEdit *CEP = nullptr;

    // The row's address into the editors; a number or municipality of 0 is left empty.
    void Ler(const QVariantMap &linha, const TColunasEndereco &colunas = {}) const;
    // The editors as the row's values: texts trimmed, number and municipality as integers.
    std::vector<std::pair<QString, QVariant>> Valores(const TColunasEndereco &colunas = {}) const;
    template <class TModelo>
    void Gravar(TModelo &m, const TColunasEndereco &colunas = {}) const
    {
        for (const auto &[coluna, valor] : Valores(colunas))
            m.SetValue(coluna, valor);
    }

    // The texts of the other address's editors into these.
    void Copiar(const TCamposEndereco &de) const;

    // The street, the district and the municipality of the postal code cep into their
    // editors (number, complement and postal code untouched). A failure is shown (the
    // service's message under the communication-error title, an exception under
    // tituloDaExcecao) and leaves the editors as they were: false.
    bool PreencherPeloCEP(const QString &cep,
                          const QString &tituloDaExcecao,
                          TMunicipio municipio = TMunicipio::SeisDigitos) const;

    // The seven-digit IBGE code typed kept by its first six digits, as the list has it;
    // the editor's code after that.
    QString MunicipioDaLista() const;
};
