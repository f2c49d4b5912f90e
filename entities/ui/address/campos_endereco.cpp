/*
 * Moves an address between a row's columns and six line editors that the dialog owns, both ways,
 * and fills part of it from a postal code. Ler and Valores mirror each other: 0 becomes an empty
 * editor, and an empty editor becomes 0 again. The editor pointers start null and are used
 * unchecked, so a dialog must assign them before calling the methods that touch them. The postal
 * code query reports its own failures in message boxes, so callers only look at the result.
 */
#include "entities/ui/address/campos_endereco.h"

#include "framework/net/endereco.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/validation/kv_valid.h"
#include "database/foltra_model_dados.h"

#include <memory>

namespace {

// Text that is not a number, an empty value and a null all convert to 0 and so come out empty; a
// text "00120" comes out as "120".
QString codigoOuVazio(const QVariant &valor)
{
    const int codigo = valor.toInt();
    return codigo == 0 ? QString() : QString::number(codigo);
}

// The address of the postal code from the API server; nothing, and the failure shown, when
// there is none.
std::unique_ptr<TEnderecoStruct> consultarCEP(const QString &cep, const QString &tituloDaExcecao)
{
    // Whatever is thrown here, including the error raised just below for a missing client, ends in
    // a message box and a null result, so no exception derived from std::exception reaches the
    // dialog.
    try {
        TKVAPIServerClient *cliente = Tdmdb2::Instance()->APIClient();
        if (!cliente)
            throw EKVError(QStringLiteral("O acesso ao servidor não está configurado."));
        TEndereco servico(*cliente);
        std::unique_ptr<TEnderecoStruct> endereco = servico.GetCEP(cep);
        // An answer without an address counts as a failure even when the service reports no error.
        if (servico.HasError() || !endereco) {
            KVWindows::MessageBox(
                servico.ErrorMessage(), TKVHttpClientUI::GetMsgTituloErroComunicacao(), KVMsg::IconWarning);
            return nullptr;
        }
        return endereco;
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), tituloDaExcecao, KVMsg::IconWarning);
        return nullptr;
    }
}

} // namespace

void TCamposEndereco::Ler(const QVariantMap &linha, const TColunasEndereco &colunas) const
{
    Logradouro->setText(linha.value(colunas.logradouro).toString());
    Numero->setText(codigoOuVazio(linha.value(colunas.numero)));
    Complemento->setText(linha.value(colunas.complemento).toString());
    Bairro->setText(linha.value(colunas.bairro).toString());
    Municipio->setText(codigoOuVazio(linha.value(colunas.municipio)));
    CEP->setText(linha.value(colunas.cep).toString());
}

// The pairs carry the column names given in colunas, so the same editors can feed rows that name
// their address columns differently.
std::vector<std::pair<QString, QVariant>> TCamposEndereco::Valores(const TColunasEndereco &colunas) const
{
    return {{colunas.logradouro, Logradouro->text().trimmed()},
            {colunas.numero, Numero->text().toInt()},
            {colunas.complemento, Complemento->text().trimmed()},
            {colunas.bairro, Bairro->text().trimmed()},
            {colunas.municipio, Municipio->text().toInt()},
            {colunas.cep, CEP->text().trimmed()}};
}

// Texts are copied exactly as typed, without trimming; all six editors must exist on both sides.
void TCamposEndereco::Copiar(const TCamposEndereco &de) const
{
    const std::pair<QLineEdit *, const QLineEdit *> pares[] = {{Logradouro, de.Logradouro},
                                                               {Bairro, de.Bairro},
                                                               {CEP, de.CEP},
                                                               {Complemento, de.Complemento},
                                                               {Numero, de.Numero},
                                                               {Municipio, de.Municipio}};
    for (const auto &[para, origem] : pares)
        para->setText(origem->text());
}

bool TCamposEndereco::PreencherPeloCEP(const QString &cep, const QString &tituloDaExcecao, TMunicipio municipio) const
{
    // The query finishes before any editor is touched, which is what keeps the old address on
    // failure.
    const std::unique_ptr<TEnderecoStruct> endereco = consultarCEP(cep, tituloDaExcecao);
    if (!endereco)
        return false;
    Logradouro->setText(endereco->Logradouro);
    Bairro->setText(endereco->Bairro);
    const QString codigo = QString::number(endereco->MunicipioID);
    // With SeisDigitos a service code of 3550308 is written as 355030; CodigoDoServico writes all
    // seven digits.
    Municipio->setText(municipio == TMunicipio::SeisDigitos ? codigo.left(6) : codigo);
    return true;
}

QString TCamposEndereco::MunicipioDaLista() const
{
    const QString municipio = KVValid::CodigoMunicipioDaLista(Municipio->text());
    // setText is skipped when nothing changed, because it would move the cursor and drop the
    // selection and undo history.
    if (municipio != Municipio->text())
        Municipio->setText(municipio);
    return municipio;
}
