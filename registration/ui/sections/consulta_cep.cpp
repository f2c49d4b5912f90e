/*
 * Looks up a postal code on the server and copies the result into a dialog's editors. Consultar
 * reports each failure it handles to the user and returns null, so PreencherEndereco adds no
 * message of its own. It touches the editors only after a result has arrived, which leaves the
 * typed address intact on failure.
 */
#include "registration/ui/sections/consulta_cep.h"

#include "framework/net/endereco.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "database/foltra_model_dados.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace KVConsultaCEP {

std::unique_ptr<TEnderecoStruct> Consultar(const QString &cep, const QString &tituloDaExcecao)
{
    try {
        TKVAPIServerClient *cliente = Tdmdb2::Instance()->APIClient();
        if (!cliente)
            throw EKVError(u"O acesso ao servidor não está configurado."_s);
        TEndereco servico(*cliente);
        std::unique_ptr<TEnderecoStruct> endereco = servico.GetCEP(cep);
        // An answer without an address counts as a failure even when the service flags no error.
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

bool PreencherEndereco(const QString &cep, QLineEdit *logradouro, QLineEdit *bairro, QLineEdit *municipio)
{
    const std::unique_ptr<TEnderecoStruct> endereco = Consultar(cep, u"Erro ao tentar carregar dados da nuvem"_s);
    if (!endereco)
        return false;
    logradouro->setText(endereco->Logradouro);
    bairro->setText(endereco->Bairro);
    // The code is cut to its first six digits: 3550308 becomes 355030.
    municipio->setText(QString::number(endereco->MunicipioID).left(6));
    return true;
}

} // namespace KVConsultaCEP
