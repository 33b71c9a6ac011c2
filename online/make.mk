# The online save loop and sign-in against the real gateway (a throw-away cluster + gateway on free ports).
.PHONY: test-online

test-online: backend
	@QM_GATEWAY_BUILD=$(GATEWAY_BUILD) e2e/online/run.sh

TEST_SUITES += test-online
